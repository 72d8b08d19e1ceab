// The headers that nearly every test program includes, parsed once per configuration
// into a precompiled header that the console tests share.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/string.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>
