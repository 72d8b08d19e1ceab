// Reading the update description into the update parameters.
#include "ServerDefinedParam.h"

#include "ConfigStore.h"
#include "CurlCommon.h"
#include "ProgramValues.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

namespace {

// The text of the element's first text or character-data child; empty when it has none.
wxString ContentOf(const wxXmlNode* element)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    }
    return wxString();
}

// For each item below list and each element child of that item, in document order,
// appends the content of the children named firstName to first and of those named
// secondName to second.
void ReadItems(const wxXmlNode* list, const wxString& firstName, wxArrayString* first,
               const wxString& secondName, wxArrayString* second)
{
    for (const wxXmlNode* item = list->GetChildren(); item; item = item->GetNext()) {
        if (item->GetType() != wxXML_ELEMENT_NODE)
            continue;
        for (const wxXmlNode* field = item->GetChildren(); field; field = field->GetNext()) {
            if (field->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (field->GetName() == firstName)
                first->Add(ContentOf(field));
            else if (field->GetName() == secondName)
                second->Add(ContentOf(field));
        }
    }
}

// The messages and their addresses, paired within each message item: the k-th "mes"
// of an item goes with the k-th "url" of the same item, or with an empty address when
// the item has fewer; an address without a message is dropped. So a message without an
// address never shifts the later messages onto the wrong addresses.
void ReadMessages(const wxXmlNode* list, wxArrayString* messages, wxArrayString* urls)
{
    for (const wxXmlNode* item = list->GetChildren(); item; item = item->GetNext()) {
        if (item->GetType() != wxXML_ELEMENT_NODE)
            continue;
        wxArrayString itemMessages, itemUrls;
        for (const wxXmlNode* field = item->GetChildren(); field; field = field->GetNext()) {
            if (field->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (field->GetName() == "mes")
                itemMessages.Add(ContentOf(field));
            else if (field->GetName() == "url")
                itemUrls.Add(ContentOf(field));
        }
        for (size_t k = 0; k < itemMessages.size(); ++k) {
            messages->Add(itemMessages[k]);
            urls->Add(k < itemUrls.size() ? itemUrls[k] : wxString());
        }
    }
}

} // namespace

bool ServerDefinedParam::SetUpdateConfig(wxString xmlPath, wxString currentVersion)
{
    wxXmlDocument doc;
    {
        // A missing or broken description is a failed check, never a message box. One
        // larger than any real description is refused before it is parsed: the XML tree
        // of a deeply nested one overflows the stack when it is freed, and a huge text
        // takes the reader many seconds.
        wxLogNull quiet;
        if (!wxFileExists(xmlPath) ||
            wxFileName::GetSize(xmlPath).GetValue() >
                static_cast<unsigned long long>(UpdateDescriptionMaxBytes) ||
            !doc.Load(xmlPath, "UTF-8") || !doc.IsOk())
            return false;
    }
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "reelkeep")
        return false;

    m_messages.clear();
    m_message_urls.clear();
    m_build_urls.clear();
    m_build_names.clear();

    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = node->GetName();
        if (name == "latest_version") {
            m_latest_version = ContentOf(node);
            if (Config) {
                Config->Write("param/LatestVersion", m_latest_version);
                Config->Write("param/Version", currentVersion);
            }
        } else if (name == "latest_notice") {
            m_latest_notice = ContentOf(node);
        } else if (name == "latest_build") {
            m_latest_build = ContentOf(node);
        } else if (name == "latest_build_items") {
            ReadItems(node, "latest_build_url", &m_build_urls, "latest_build_name", &m_build_names);
        } else if (name == "messages") {
            ReadMessages(node, &m_messages, &m_message_urls);
        }
    }

    if (Config)
        Config->Flush();
    {
        wxLogNull quiet;
        wxRemoveFile(xmlPath);
    }
    return true;
}
