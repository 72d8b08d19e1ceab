// The update check's address and the rule that decides whether its dialog comes up.
#include "UpdateCheck.h"
#include "ServerDefinedParam.h"

#include <gtest/gtest.h>

TEST(UpdateDescriptionAddress, JoinsServerPathProductAndVersion)
{
    EXPECT_EQ(
        UpdateDescriptionAddress("https://updates.example.org", "reelkeep10", "10_0_0"),
        "https://updates.example.org/reelkeep/dl/reelkeep10-update/?app=reelkeep10&ver=10_0_0");
    // A trailing separator and blanks around the setting change nothing.
    EXPECT_EQ(UpdateDescriptionAddress(" http://127.0.0.1:8000/ ", "rk", "10_0_0"),
              "http://127.0.0.1:8000/reelkeep/dl/reelkeep10-update/?app=rk&ver=10_0_0");
}

TEST(UpdateDescriptionAddress, NoServerOrNoWebAddressMeansNoCheck)
{
    for (const char* server :
         {"", "   ", "file:///etc/passwd", "ftp://host", "-o/tmp/x", "https://"})
        EXPECT_EQ(UpdateDescriptionAddress(server, "reelkeep10", "10_0_0"), "") << server;
}

TEST(UpdateDescriptionAddress, ProductCodeCannotAddQueryFields)
{
    // A product code with "&" or blanks stays one query value.
    EXPECT_EQ(UpdateDescriptionAddress("https://h", "a&ver=9 x", "10_0_0"),
              "https://h/reelkeep/dl/reelkeep10-update/?app=a%26ver%3D9%20x&ver=10_0_0");
}

TEST(UpdateDialogDue, FollowsManualVersionBuildAndNotice)
{
    ServerDefinedParam same;
    same.m_latest_version = "10_0_0";
    same.m_latest_build = "001";
    same.m_latest_notice = "0000";

    struct Case {
        bool manual;
        const char* version;
        const char* build;
        const char* notice;
        const char* announced;
        bool due;
    } cases[] = {
        {false, "10_0_0", "001", "0000", "0000", false}, // nothing new
        {true, "10_0_0", "001", "0000", "0000", true}, // asked for
        {false, "010_0_0", "001", "0000", "0000", true}, // any other version text
        {false, "10_0_0", "002", "0000", "0000", true}, // another build
        {false, "10_0_0", "001", "0001", "0000", true}, // a newer notice
        {false, "10_0_0", "001", "0010", "0009", true}, // text order
        {false, "10_0_0", "001", "10", "9", false}, // text order: "9" is newer than "10"
        {false, "10_0_0", "001", "", "0000", false}, // no notice is never newer
    };
    for (const Case& c : cases) {
        ServerDefinedParam param = same;
        param.m_latest_version = c.version;
        param.m_latest_build = c.build;
        param.m_latest_notice = c.notice;
        EXPECT_EQ(UpdateDialogDue(c.manual, "10_0_0", "001", param, c.announced), c.due)
            << c.version << " " << c.build << " " << c.notice << " over " << c.announced;
    }
}
