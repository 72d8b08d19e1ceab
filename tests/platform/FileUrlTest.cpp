// file:// addresses keep every character of a path.
#include "FileUrl.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

TEST(FileUrl, EncodesCharactersThatWouldEndOrBendTheAddress)
{
    EXPECT_EQ(platform::FileUrl("/m/a b#1%/x:y.jpg"), "file:///m/a%20b%231%25/x%3Ay.jpg");
    EXPECT_EQ(platform::FileUrl(wxString::FromUTF8("/m/ü")), "file:///m/%C3%BC");
}
