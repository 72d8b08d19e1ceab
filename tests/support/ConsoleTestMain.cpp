// Test main for console tests: wxBase initialised and a console event loop active,
// so timers, process ends and pending events can be pumped.
#include "TestHome.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    PrepareTestHome();
    wxEventLoopBase* loop = wxTheApp->GetTraits()->CreateEventLoop();
    int result;
    {
        wxEventLoopActivator activate(loop);
        result = RUN_ALL_TESTS();
    }
    delete loop;
    return result;
}
