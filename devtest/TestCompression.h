#pragma once

#include "engine/core/Component.h"

// A developer component that does nothing.
class TestCompression : public engine::Component {};
