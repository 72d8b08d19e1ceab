// The update description's address and when the update dialog is due.
#include "UpdateCheck.h"

#include "FileUrl.h"
#include "ServerDefinedParam.h"
#include "UpdateSettings.h"

const wxString UpdateDescriptionPath = "/reelkeep/dl/reelkeep10-update/";

wxString UpdateDescriptionAddress(const wxString& server, const wxString& productCode,
                                  const wxString& version)
{
    wxString base = server;
    base.Trim(true).Trim(false);
    while (base.EndsWith("/"))
        base.RemoveLast();
    if (!IsWebAddress(base))
        return wxString();
    return base + UpdateDescriptionPath + "?app=" + platform::PercentEncoded(productCode) +
        "&ver=" + platform::PercentEncoded(version);
}

bool UpdateDialogDue(bool manual, const wxString& version, const wxString& build,
                     const ServerDefinedParam& param, const wxString& announcedNotice)
{
    if (manual)
        return true;
    if (version != param.m_latest_version)
        return true;
    if (build != param.m_latest_build)
        return true;
    // True only when the server's stamp sorts after the announced one; an equal stamp gives false,
    // so the same notice comes up once.
    return param.m_latest_notice.compare(announcedNotice) > 0;
}
