#pragma once

#include <string>

#include "framework/SingletonForSceneObject.h"

// A short message over the game, through the platform's toast.
class ToastMessage : public SingletonForSceneObject<ToastMessage> {
  public:
    void ShowToast(const std::string& strToast_);

  private:
    std::string _strToast;
};
