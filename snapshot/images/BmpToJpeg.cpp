// The BMP to JPEG conversion of Framepick's ffmpeg forms, in a module of its own: the
// image handlers live in the GUI library, whose load would otherwise slow down every
// run, also those that never convert a frame.
#include <wx/image.h>
#include <wx/log.h>

extern "C" __attribute__((visibility("default"))) bool FramepickBmpToJpeg(const wxString* bmpPath,
                                                                          const wxString* jpegPath)
{
    // The handlers go at the program's end: this module is loaded after wx started, so
    // wx's own clean-up of the image handlers never runs for it.
    struct Handlers {
        Handlers()
        {
            if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
                wxImage::AddHandler(new wxBMPHandler);
            if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
                wxImage::AddHandler(new wxJPEGHandler);
        }
        ~Handlers() { wxImage::CleanUpHandlers(); }
    };
    static const Handlers handlers;
    wxLogNull quiet; // a broken frame simply gives no image
    wxImage image;
    return image.LoadFile(*bmpPath, wxBITMAP_TYPE_BMP) &&
        image.SaveFile(*jpegPath, wxBITMAP_TYPE_JPEG);
}
