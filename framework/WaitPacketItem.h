#pragma once

#include <string>

#include "framework/NetworkManager.h"

// A request waiting for the login to end.
struct WaitPacketItem {
    std::string data;
    NetworkManager::E_Packet ePacket = NetworkManager::E_Packet::NONE;
    NetworkManager::DelegateOnReceive onReceive;
    NetworkManager::DelegateOnSuccess onSuccess;
    NetworkManager::DelegateOnFail onFail;
};
