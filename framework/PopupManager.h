/*
 * Fixes the popup registry to AbstractPopup as its base class.
 */
#pragma once

#include "framework/AbstractPopup.h"
#include "framework/PopupSingletonForSceneObject.h"

class PopupManager : public PopupSingletonForSceneObject<PopupManager, AbstractPopup> {};
