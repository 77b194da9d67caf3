#pragma once

namespace tessaline {

// The plain scene the app opens until the game registers its own start: a few sprites, a Latin and
// Hangul text, and a button named "Play" that logs when clicked.
class StartScene {
  public:
    static constexpr const char* kName = "Start";
    static void Register();
};

}  // namespace tessaline
