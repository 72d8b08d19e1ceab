// Reading the update description: fields, pairing of messages and addresses, the
// values written to the application configuration, and descriptions that are refused.
#include "ServerDefinedParam.h"
#include "ConfigStore.h"
#include "CurlCommon.h"
#include "ProgramValues.h"
#include "TempFolder.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <memory>

namespace {

// SetUp installs an emptied store as the global Config that SetUpdateConfig writes to. TearDown
// clears that pointer before the member store is destroyed, so no test reaches a freed store.
class UpdateDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_config = std::make_unique<platform::ConfigStore>("Orvanta", "reelkeep10");
        m_config->DeleteAll();
        Config = m_config.get();
    }
    void TearDown() override { Config = nullptr; }

    // Writes the description into the fixture folder and reads it.
    bool Read(const std::string& xml, wxString* path = nullptr)
    {
        const wxString file = m_folder.WriteFile("_update.xml", xml);
        if (path)
            *path = file;
        return m_param.SetUpdateConfig(file, "10_0_0");
    }

    // Brackets make empty entries visible: {"a", ""} gives "[a][]".
    static wxString Joined(const wxArrayString& list)
    {
        wxString text;
        for (const wxString& item : list)
            text += "[" + item + "]";
        return text;
    }

    TempFolder m_folder{"update-description"};
    std::unique_ptr<platform::ConfigStore> m_config;
    ServerDefinedParam m_param;
};

// Build entries use two different wrapper names and both field orders. A stray url sits directly
// under the list. The messages include an entity, a CDATA block, a missing url and a blank text. A
// latest_version nested under an unknown element must not override the top-level one.
const char* const Full = R"(<?xml version="1.0" encoding="UTF-8"?>
<reelkeep>
  <latest_version>10_1_0</latest_version>
  <latest_notice>0003</latest_notice>
  <latest_build>004</latest_build>
  <latest_build_items>
    <item><latest_build_url>https://h/a</latest_build_url><latest_build_name>Reelkeep.new</latest_build_name></item>
    <file><latest_build_name>cores---tool.new</latest_build_name><latest_build_url>https://h/b</latest_build_url></file>
    <latest_build_url>https://h/not-in-an-item</latest_build_url>
  </latest_build_items>
  <messages>
    <m><url>https://h/first</url><mes>First &amp; foremost</mes></m>
    <m><mes>No address here</mes></m>
    <m><mes><![CDATA[Third <b>bold</b>]]></mes><url>https://h/third</url><extra>ignored</extra></m>
    <m><mes>   </mes><url></url></m>
  </messages>
  <unknown><latest_version>9_9_9</latest_version></unknown>
</reelkeep>
)";

} // namespace

TEST_F(UpdateDescription, ReadsEveryFieldAndWritesTheVersions)
{
    wxString path;
    ASSERT_TRUE(Read(Full, &path));

    EXPECT_EQ(m_param.m_latest_version, "10_1_0");
    EXPECT_EQ(m_param.m_latest_notice, "0003");
    EXPECT_EQ(m_param.m_latest_build, "004");
    // Order inside an item does not matter; a url directly under the list is no item.
    EXPECT_EQ(Joined(m_param.m_build_urls), "[https://h/a][https://h/b]");
    EXPECT_EQ(Joined(m_param.m_build_names), "[Reelkeep.new][cores---tool.new]");
    // A message without an address gets an empty one, so the third keeps its own.
    EXPECT_EQ(Joined(m_param.m_messages),
              "[First & foremost][No address here][Third <b>bold</b>][]");
    EXPECT_EQ(Joined(m_param.m_message_urls), "[https://h/first][][https://h/third][]");

    // Success also saves the latest version read and the current version passed in.
    EXPECT_EQ(Config->Read("param/LatestVersion", ""), "10_1_0");
    EXPECT_EQ(Config->Read("param/Version", ""), "10_0_0");
    EXPECT_FALSE(wxFileExists(path)) << path;
}

TEST_F(UpdateDescription, RefusedDescriptionsChangeNothingAndStay)
{
    // Reading Full first sets known values, so each refusal can be checked for leaving the fields
    // and the config untouched.
    ASSERT_TRUE(Read(Full));
    const struct {
        const char* what;
        const char* xml;
    } cases[] = {
        {"other root", "<update><latest_version>11_0_0</latest_version></update>"},
        {"root differing in case", "<Reelkeep><latest_version>11_0_0</latest_version></Reelkeep>"},
        {"broken XML", "<reelkeep><latest_version>11_0_0</latest_version>"},
        {"not XML at all", "<html>404 Not Found"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString path;
        EXPECT_FALSE(Read(c.xml, &path));
        EXPECT_TRUE(wxFileExists(path)) << path;
        EXPECT_EQ(m_param.m_latest_version, "10_1_0");
        EXPECT_EQ(m_param.m_messages.size(), 4u);
        EXPECT_EQ(m_param.m_build_urls.size(), 2u);
        EXPECT_EQ(Config->Read("param/LatestVersion", ""), "10_1_0");
    }
    // A file that does not exist is refused as well.
    EXPECT_FALSE(m_param.SetUpdateConfig(m_folder.File("missing.xml"), "10_0_0"));
}

TEST_F(UpdateDescription, ASecondReadReplacesTheListsAndKeepsMissingTexts)
{
    ASSERT_TRUE(Read(Full));
    // This description has no build or notice, so those two texts keep their earlier values, while
    // all four lists are cleared and refilled.
    ASSERT_TRUE(Read("<reelkeep><latest_version> 10_2_0 </latest_version>"
                     "<messages><m><mes>Only one</mes></m></messages></reelkeep>"));
    EXPECT_EQ(m_param.m_latest_version, " 10_2_0 "); // blanks belong to the text
    EXPECT_EQ(m_param.m_latest_build, "004");
    EXPECT_EQ(m_param.m_latest_notice, "0003");
    EXPECT_EQ(Joined(m_param.m_messages), "[Only one]");
    EXPECT_EQ(Joined(m_param.m_message_urls), "[]");
    EXPECT_EQ(Joined(m_param.m_build_urls), "");
    EXPECT_EQ(Joined(m_param.m_build_names), "");
    EXPECT_EQ(Config->Read("param/LatestVersion", ""), " 10_2_0 ");
}

TEST_F(UpdateDescription, ElementsThatOccurTwiceCountTwice)
{
    // A repeated single field keeps its last value, while repeated message blocks append to the
    // list.
    ASSERT_TRUE(Read("<reelkeep><latest_build>1</latest_build><latest_build>2</latest_build>"
                     "<messages><m><mes>a</mes></m></messages><messages><m><mes>b</mes></m></"
                     "messages></reelkeep>"));
    EXPECT_EQ(m_param.m_latest_build, "2");
    EXPECT_EQ(Joined(m_param.m_messages), "[a][b]");
}

// A 1 MB description of nested elements crashed the program when its tree was freed.
TEST_F(UpdateDescription, DescriptionLargerThanTheLimitIsRefusedUnread)
{
    const std::string head = "<reelkeep><latest_version>10_1_0</latest_version><!--";
    const std::string tail = "--></reelkeep>";
    const size_t limit = UpdateDescriptionMaxBytes;
    // The filler inside a comment makes the file exactly the limit in size, and that size is still
    // accepted. The loop below adds one more byte.
    EXPECT_TRUE(Read(head + std::string(limit - head.size() - tail.size(), 'x') + tail));
    EXPECT_EQ(m_param.m_latest_version, "10_1_0");

    // At least 1 MB of unclosed nested elements, which must be refused without being parsed.
    std::string nested = "<reelkeep>";
    while (nested.size() < 1024 * 1024)
        nested += "<a>";
    wxString path;
    for (const std::string& xml :
         {head + std::string(limit + 1 - head.size() - tail.size(), 'x') + tail, nested}) {
        // Resetting before each read shows that a refused file changes nothing.
        m_param.m_latest_version = "kept";
        EXPECT_FALSE(Read(xml, &path));
        EXPECT_EQ(m_param.m_latest_version, "kept");
        EXPECT_TRUE(wxFileExists(path)) << path;
    }
}

TEST(CurlPrefix, UserAgentWithoutQuotesAndProxyOnlyWhenSet)
{
    // Every option and its value are separate arguments, so the user agent needs no quotes.
    wxArrayString plain = CurlCommon();
    ASSERT_GE(plain.size(), 3u);
    EXPECT_EQ(plain[0], "curl");
    EXPECT_EQ(plain[1], "-A");
    EXPECT_EQ(plain[2], "Mozilla/5.0");
    EXPECT_NE(plain.Index("--max-time"), wxNOT_FOUND);
    EXPECT_NE(plain.Index("--connect-timeout"), wxNOT_FOUND);
    // The description is fetched with the limit it is read with; program files without one.
    const int size = plain.Index("--max-filesize");
    ASSERT_NE(size, wxNOT_FOUND);
    // The size limit is passed as the same number the reader enforces.
    EXPECT_EQ(plain[size + 1], wxString::Format("%ld", UpdateDescriptionMaxBytes));
    EXPECT_EQ(CurlCommon(CurlDownloadSeconds, CurlNoSizeLimit).Index("--max-filesize"),
              wxNOT_FOUND);

    // A set proxy adds "-x" and its address right after "curl", moving "-A" to index 3. The global
    // is cleared before the assertions, so a failure cannot leave it set for other tests.
    PROXY = "http://proxy:8080";
    wxArrayString proxied = CurlCommon();
    PROXY.clear();
    ASSERT_GE(proxied.size(), 5u);
    EXPECT_EQ(proxied[1], "-x");
    EXPECT_EQ(proxied[2], "http://proxy:8080");
    EXPECT_EQ(proxied[3], "-A");
    EXPECT_EQ(proxied[4], "Mozilla/5.0");
}
