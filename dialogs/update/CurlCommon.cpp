// The curl argument prefix.
#include "CurlCommon.h"

#include "ProgramValues.h"

namespace {

// UA is written for a command line, in double quotes; as an argument it goes without them.
wxString UserAgent()
{
    wxString agent = UA;
    if (agent.length() >= 2 && agent.StartsWith("\"") && agent.EndsWith("\""))
        agent = agent.Mid(1, agent.length() - 2);
    return agent;
}

} // namespace

wxArrayString CurlCommon(long maxSeconds, long maxBytes)
{
    wxArrayString args;
    args.Add("curl");
    if (!PROXY.empty()) {
        args.Add("-x");
        args.Add(PROXY);
    }
    args.Add("-A");
    args.Add(UserAgent());
    args.Add("--connect-timeout");
    args.Add("15");
    args.Add("--max-time");
    args.Add(wxString::Format("%ld", maxSeconds));
    if (maxBytes != CurlNoSizeLimit) {
        args.Add("--max-filesize");
        args.Add(wxString::Format("%ld", maxBytes));
    }
    args.Add("--fail");
    args.Add("--silent");
    args.Add("--show-error");
    args.Add("--location");
    args.Add("--proto");
    args.Add("=http,https");
    args.Add("--proto-redir");
    args.Add("=http,https");
    return args;
}
