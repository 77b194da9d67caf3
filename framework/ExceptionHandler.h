#pragma once

#include "engine/core/Component.h"

// A scene component without behaviour.
class ExceptionHandler : public engine::Component {};
