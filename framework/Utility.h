#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/EnumNames.h"

namespace engine {
class Component;
class Routine;
struct RoutineHandle;
}  // namespace engine

namespace Vornalis {

// Small helpers of the framework.
class Utility {
  public:
    enum class E_DeviceQuality { Low = 0, Medium = 1, High = 2 };

    // Fills a composite format ("{0}_{1}") with the arguments. A malformed format gives an empty text and
    // an error line. Each call composes its own text, so callers may nest it.
    template <typename... Args>
    static std::string UseStringBuilder(std::string_view strFormat_, const Args&... args_) {
        try {
            return fmt::format(fmt::runtime(strFormat_), args_...);
        } catch (const fmt::format_error& e) {
            ReportFormatError(strFormat_, e.what());
            return {};
        }
    }
    static void ClearStringBuilder() {}

    // In-place shuffle of the first nLength_ items: for i, swap i with a random j in [i, n).
    template <typename T>
    static void ShuffleList(std::vector<T>& list_) {
        ShuffleList(list_, static_cast<int>(list_.size()));
    }
    template <typename T>
    static void ShuffleList(std::vector<T>& list_, int nLength_) {
        int n = std::min(nLength_, static_cast<int>(list_.size()));
        for (int i = 0; i < n; ++i) {
            int j = RandomRange(i, n);
            std::swap(list_[static_cast<size_t>(i)], list_[static_cast<size_t>(j)]);
        }
    }

    // The value of the exactly named member of T; false and the value 0 when T has no such member.
    template <typename T>
    static bool TryConvertEnumToEnum(std::string_view strFromEnum_, T& toEnum_) {
        for (const auto& [name, value] : EnumNames<T>::entries) {
            if (name == strFromEnum_) {
                toEnum_ = value;
                return true;
            }
        }
        toEnum_ = static_cast<T>(0);
        return false;
    }

    static std::string GetDeviceID();

    // Copies every file and folder below the source into the destination (overwriting), after wiping the
    // destination first when bDelete_ is set. False, with an error line, when the source is not a folder or
    // a copy fails.
    static bool CopyAllFiles(const std::string& strFromPath_, const std::string& strDestinationPath_,
                             bool bDelete_);

    template <typename T>
    static bool AddListNotContains(std::vector<T>& list_, const T& item_) {
        if (std::find(list_.begin(), list_.end(), item_) != list_.end()) return false;
        list_.push_back(item_);
        return true;
    }
    template <typename T>
    static void AddRangeListNotContains(std::vector<T>& list0_, const std::vector<T>& list1_) {
        for (const T& item : list1_)
            AddListNotContains(list0_, item);
    }
    template <typename T>
    static void ExceptList(std::vector<T>& list0_, const std::vector<T>& list1_) {
        std::erase_if(list0_, [&](const T& item) {
            return std::find(list1_.begin(), list1_.end(), item) != list1_.end();
        });
    }
    template <typename T>
    static void ArrayAdd(std::vector<T>& array_, const std::vector<T>& items_) {
        array_.insert(array_.end(), items_.begin(), items_.end());
    }
    template <typename T>
    static void ArrayRemove(std::vector<T>& array_, const T& obj_) {
        auto it = std::find(array_.begin(), array_.end(), obj_);
        if (it != array_.end()) array_.erase(it);
    }
    template <typename T>
    static bool VerifyIsRange(const std::vector<T>& list_, int node_) {
        return node_ >= 0 && node_ < static_cast<int>(list_.size());
    }

    static bool CheckIgnoreList(std::string_view strCheck_);
    // Its first (limit - 1) characters and "..." when the text has more than the limit; limits below 1
    // give "...".
    static std::string LimitLengthString(std::string_view str_, int nLimitLength_);
    // Each character counts its UTF-8 length, at most 2; cut before the character that passes the limit.
    static std::string LimitByteString(std::string_view str_, int nLimitByte_);

    static void SetDeviceQuality();
    static E_DeviceQuality GetDeviceQuality();

    // A random integer from 0 to 100, both included.
    static int GetProbability100();

    // The number shown by a counting display: grouped digits ("12,345") or plain digits.
    static std::string GetAnimateNumber(std::int64_t nCount_, bool bComma_);
    // The value shown after `elapsed` seconds of a count from start to target over `duration`.
    static std::int64_t AnimateNumberValue(std::int64_t nStartCount_, std::int64_t nTargetCount_,
                                           float elapsed, float nDuration_);

    // Counts a shown number up (or down) from start to target over the duration, one value per frame, on
    // the host's routines; `show` gets each text (it checks that its text still exists). A duration of 0
    // shows the target at once.
    static engine::RoutineHandle AnimateNumber(engine::Component* host,
                                               std::function<void(const std::string&)> show,
                                               std::int64_t nStartCount_, std::int64_t nTargetCount_,
                                               float nDuration_, bool bComma_);
    static engine::Routine AnimateNumberRoutine(std::function<void(const std::string&)> show,
                                                std::int64_t nStartCount_, std::int64_t nTargetCount_,
                                                float nDuration_, bool bComma_);

  private:
    static int RandomRange(int min, int max);
    static void ReportFormatError(std::string_view format, std::string_view what);
};

}  // namespace Vornalis
