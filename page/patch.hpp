// Patches: what one page event changes in the document, described as data for
// adapter.js to apply. Effects (download, print, file picker, message) are
// patches too; nothing in page/ performs them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Patch {
  enum class Kind {
    Html,        // id, markup: replace the element's content
    Text,        // id, text: set the element's text
    Class,       // id, text: set the element's class
    Update,      // id, markup: as Html, touching only the nodes that differ (for markup
                 // of no form fields, which keep their own state)
    Value,       // id, text: set a field's value
    Options,     // id, markup, n: replace a select's options, then show option n (-1: none)
    Readout,     // id, text, n: the readout of comparison row n in container id, and its
                 // slider's value text
    RowClass,    // id, text, n: the class of comparison row n in container id
    Thumb,       // id, text, n: the value of comparison row n's slider
    Marks,       // id, text, n: the --ok property of comparison row n in container id
    Step,        // n: move the `on` classes to section and button n
    ContribView, // text: move `on` to the switch button whose data-view equals text
    ScrollTop,   // scroll the window smoothly to its top
    Connectors,  // measure the hierarchy diagram at the next animation frame
    Alert,       // text: the host's message box
    Download,    // id = suggested file name, text = file content (UTF-8)
    PickFile,    // id: open the file picker of that file input
    Print,       // the host's print dialog
    Flag,        // id, n, text: mark the row of field id (n < 0), or row n of list id, with
                 // the message text; the empty text clears the mark
    UndoRedo,    // n: bit 1 "Poništi" enabled, bit 2 "Ponovi" enabled
    Unsaved,     // n: 1 when leaving the page would lose work (beforeunload asks)
    Store,       // id = key, text, n = storage area: keep the text under the key
    Forget,      // id = key, n = storage area: remove the key
    Tick,        // n: send a tick event after n ms
    ReadStore,   // n: send the storage again as a stored event after n ms
    Report,      // text: the report's markup: lay it out off screen, draw its
                 // connectors, print it alone, remove it
    Csv,         // id = suggested file name, text = CSV content (UTF-8): a download
    ReadFile,    // n: read the file chosen in loadFile and send its bytes as a load event,
                 // after the next frame when n is 1 (so a busy state shows first)
    ReadMember,  // n: read picked member file n and send it as a member event
    Busy,        // text: what the page is busy with, shown until a Busy patch with no text
    FieldEdit,   // text: the editing command (undo, redo) for the focused text field
  };
  Kind kind;
  std::string id;
  std::string text;
  int n = 0;
};

using Patches = std::vector<Patch>;

inline void html(Patches& out, std::string_view id, std::string markup) {
  out.push_back({Patch::Kind::Html, std::string(id), std::move(markup), 0});
}
inline void update(Patches& out, std::string_view id, std::string markup) {
  out.push_back({Patch::Kind::Update, std::string(id), std::move(markup), 0});
}
inline void setClass(Patches& out, std::string_view id, std::string classes) {
  out.push_back({Patch::Kind::Class, std::string(id), std::move(classes), 0});
}
inline void text(Patches& out, std::string_view id, std::string t) {
  out.push_back({Patch::Kind::Text, std::string(id), std::move(t), 0});
}

// The bytes adapter.js reads, one record per patch, strings as they are (no
// escaping, so large markup crosses at the cost of a copy):
//   kind code length (1 byte), kind code ("h", "step", ...), flags (1 byte:
//   1 when the text holds a lone surrogate), n (int32), id length, text
//   length (uint32 each, little-endian), id bytes, text bytes (WTF-8).
std::string encodePatches(const Patches& patches);

// The markup of an Html or Update patch for id, or nullptr; the last one wins.
const std::string* findHtml(const Patches& patches, std::string_view id);
