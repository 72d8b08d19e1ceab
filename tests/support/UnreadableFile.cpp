// Files the test process cannot read.
#include "UnreadableFile.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Both capability numbers are below 32, so their bits lie in data[0], the lower word.
const unsigned kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool GetCaps(__user_cap_data_struct data[2])
{
    // Version 3 uses two data words; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCaps(__user_cap_data_struct data[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ScopedPermissionChecks::ScopedPermissionChecks()
{
    __user_cap_data_struct data[2] = {};
    if (!GetCaps(data))
        return;
    // Both words are saved before any change, so the destructor can put them back exactly.
    m_saved[0] = data[0].effective;
    m_saved[1] = data[1].effective;
    // When neither bit is set (not root) there is nothing to drop, m_dropped stays false and the
    // destructor does nothing.
    if ((data[0].effective & kOverrideBits) == 0)
        return;
    data[0].effective &= ~kOverrideBits;
    // m_dropped is true only when capset succeeded.
    m_dropped = SetCaps(data);
}

ScopedPermissionChecks::~ScopedPermissionChecks()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2] = {};
    if (!GetCaps(data))
        return;
    // Only the effective sets change here and in the constructor; the permitted set is left alone,
    // which is what allows the bits to be raised again.
    data[0].effective = m_saved[0];
    data[1].effective = m_saved[1];
    SetCaps(data);
}

bool MakeUnreadable(const wxString& path) { return ::chmod(path.fn_str(), 0) == 0; }
