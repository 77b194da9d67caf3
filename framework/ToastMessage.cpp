/*
 * Stores the text, then hands the stored copy to the toast service.
 */
#include "framework/ToastMessage.h"

#include "engine/services/Services.h"
#include "engine/services/ToastService.h"

void ToastMessage::ShowToast(const std::string& strToast_) {
    _strToast = strToast_;
    engine::Services::Toast().Show(_strToast);
}
