#pragma once

// Told when all save data is reset to a new player's, before the containers are reset.
class NewUserListener {
  public:
    virtual ~NewUserListener() = default;
    virtual void OnResetToNewUser() = 0;
};

// No one listens.
class NullNewUserListener : public NewUserListener {
  public:
    void OnResetToNewUser() override {}
};
