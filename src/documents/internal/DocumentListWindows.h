#pragma once
// What the document list windows (RIEPDOC, DOCSOSP) share: the read-only
// document view opened on the document of a chosen line, by the view's name
// through the window registry, so that the lists need nothing of its code.

#include <QString>

class QLabel;
namespace lists {
class ListView;
}

namespace documents {

// How a list hands its document to the view.
enum class ViewOpening {
    CloseFirst,   // a view on the screen is closed first; a key that names no record leaves it closed
    ShowAnyway,   // the view is filled where it stands; a key that names no record shows it empty
};

// Puts `key` into SelectedDocumentKey and shows the document view `VISDOC1`
// emptied (`azzeravisdoc1`) and filled (`visualvisdoc1`) with that record.
void ShowDocumentView(const QString& key, ViewOpening how);

// A list and its heading in the fixed-pitch font of the lists, so that the
// heading's words stand over the columns of the lines.
void UseFixedPitch(QLabel* heading, lists::ListView* list);

}  // namespace documents
