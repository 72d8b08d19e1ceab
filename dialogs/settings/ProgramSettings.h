// The eight programs of the settings, four movie players and four image viewers, as one
// table: each one's settings-store keys, default, saved members and window controls.
// Reading, writing, showing, applying and the choice of a file's program all walk it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct ConfigValues;

enum class ProgramKind {
    Player, // plays movies
    Viewer, // shows images
};

struct ProgramSetting {
    ProgramKind kind;
    int number; // 1 to 4: a file goes to the highest number whose list holds its extension
    const char* title; // of the program's group on the settings page: "Player1"
    const char* pathKey; // "config/Player1Path"
    const char* listKey; // "config/Player2Ext"; none for number 1, which takes the rest
    const char* defaultPath; // empty where there is none
    wxString ConfigValues::*path;
    wxArrayString ConfigValues::*list; // none for number 1
    int pathId; // the settings window's path box, its "..." button and its list box
    int chooserId;
    int listId;
};

constexpr int kProgramSettingCount = 8;
// Players 1 to 4, then viewers 1 to 4.
extern const ProgramSetting kProgramSettings[kProgramSettingCount];

// The extension list that makes a file a movie or an image, by kind.
struct MediaListSetting {
    ProgramKind kind;
    const char* key; // "config/MovieExtFilter"
    const char* defaultList;
    wxArrayString ConfigValues::*list;
    int listId;
};
extern const MediaListSetting kMediaListSettings[2];

// The table's entry of the kind and number; never null for numbers 1 to 4.
const ProgramSetting* FindProgramSetting(ProgramKind kind, int number);
