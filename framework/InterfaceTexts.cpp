/*
 * Translates interface texts by looking up their English wording in a fixed table of English and
 * Korean. The one-argument Get tries the string table first for rows that have an id, then falls
 * back to the row's own wording. The two-argument Get skips the string table and the current
 * language. Wording without a row comes back unchanged from both.
 */
#include "framework/InterfaceTexts.h"

#include "framework/LocalizationManager.h"

namespace {

// The English column is the key, so changing a wording here also means changing the callers that
// pass it. Placeholders such as {0} must appear in both columns.
constexpr InterfaceTexts::Row kRows[] = {
    {"OK", "확인", 1},
    {"Cancel", "취소", 2},
    {"Retry", "다시 시도", 3},
    {"Play", "플레이", 0},
    {"Coming soon", "곧 시작합니다", 0},
    {"Loading", "불러오는 중", 0},
    {"Tessaline", "테살린", 0},
    {"Welcome to Tessaline", "테살린에 오신 것을 환영합니다", 0},
    {"Eggs", "알", 0},
    {"Dragons", "드래곤", 0},
    {"Dragon", "드래곤", 0},
    {"My Dragons", "내 드래곤", 0},
    {"Egg Shop", "알 상점", 0},
    {"Hatch a dragon from an egg", "알에서 드래곤이 태어나요", 0},
    {"Sell", "판매", 0},
    {"Discard", "버리기", 0},
    {"Are you sure?", "정말요?", 0},
    {"Close", "닫기", 0},
    {"Collect!", "받기!", 0},
    {"Chest", "상자", 0},
    {"Locked chest", "잠긴 상자", 0},
    {"Unlock", "열기", 0},
    {"Unlock it to open it.", "잠금을 풀면 열 수 있어요.", 0},
    {"Not enough coins", "코인이 부족해요", 0},
    {"Next island", "다음 섬", 0},
    {"Object", "물건", 0},
    {"Power", "파워", 0},
    {"Three alike merge into one, five into two.", "같은 것 셋은 하나로, 다섯은 둘로 합쳐져요.", 0},
    {"Merge 3!", "3개 합치기!", 0},
    {"Merge 5!", "5개 합치기!", 0},
    {"Island healed!", "섬이 살아났어요!", 0},
    {"You made it!", "해냈어요!", 0},
    {"All dragons are asleep", "드래곤이 모두 잠들었어요", 0},
    {"stamina left : {0} (of {1}).", "남은 기력 : {0} ({1} 중).", 0},
    {"Developer", "개발자", 0},
    {"Sync", "동기화", 0},
    {"Reset", "초기화", 0},
};

bool KoreanNow() {
    return LocalizationManager::Instance().DisplayLanguage() == LocalizationManager::Language::Korean;
}

}  // namespace

// An exact, case-sensitive match, so "Dragon" and "Dragons" need their own rows. The result points
// into the static table and stays valid.
const InterfaceTexts::Row* InterfaceTexts::Find(std::string_view english) {
    for (const Row& row : kRows)
        if (english == row.english) return &row;
    return nullptr;
}

std::string InterfaceTexts::Get(std::string_view english, bool korean) {
    const Row* row = Find(english);
    if (row == nullptr) return std::string(english);
    return korean ? row->korean : row->english;
}

std::string InterfaceTexts::Get(std::string_view english) {
    const Row* row = Find(english);
    if (row == nullptr) return std::string(english);
    std::string fromTable;
    // "OK" asks for id 1, while "Play" has id 0 and goes straight to the columns. An empty entry
    // counts as not found.
    if (row->stringTableID != 0 && LocalizationManager::TryGetLocalString(row->stringTableID, fromTable) &&
        !fromTable.empty())
        return fromTable;
    // Every display language other than Korean gets the English wording.
    return KoreanNow() ? row->korean : row->english;
}
