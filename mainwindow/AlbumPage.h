// An album page: the HTML list box that shows one folder's album rows.
#pragma once

#include <wx/htmllbox.h>

class AlbumPage : public wxSimpleHtmlListBox {
public:
    // An empty page (sunken border, single selection, window name "simpleHtmlListBox");
    // its rows come with Set once it has its place, so that they are laid out once, at
    // the page's own width.
    AlbumPage(wxWindow* parent, wxWindowID id);

protected:
    // The scroll range from the first row's height. Every album row is about as high as
    // its thumbnail strip, and measuring a row reads all its images: the framework's own
    // estimate measures thirty rows of every new album.
    wxCoord EstimateTotalHeight() const override;
};
