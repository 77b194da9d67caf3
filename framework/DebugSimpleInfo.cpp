/*
 * Joins the stored server and user id with fixed texts into one line.
 */
#include "framework/DebugSimpleInfo.h"

#include "framework/Utility.h"

std::string DebugSimpleInfo::Label() const {
    return Vornalis::Utility::UseStringBuilder("{0},{1},{2},{3},uid:{4}", "", _strServer, "aos", "1.0.1",
                                               _strUID);
}
