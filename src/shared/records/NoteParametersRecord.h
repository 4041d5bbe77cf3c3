#pragma once
// Tab captions and colours of the two notes presentations; the installation
// brings it and nothing in the program writes it.
#include "shared/records/RecordFields.h"

struct NoteParametersRecord {
    // Read only by its key "1": no secondary index. The trailing 12 bytes of
    // numbers the notes never read are kept as three 32-bit integers.
    static constexpr const char* layoutText =
        "A11&,A11$,A11%,A11&,A11$,A11%,&,&,&,&,$,$,$,$,$,$";
    static constexpr int keyLength = 1;  // the single record "1"

    std::array<qint32, 11> notebookTabColour{};      // 1: element i+1 = RGB colour of notebook tab i
    std::array<QString, 11> notebookTabCaption{};    // 2: element i+1 = caption of notebook tab i
    std::array<qint16, 11> notebookCaptionColour{};  // 3: element i+1: 1 white, 2 black, else unchanged
    std::array<qint32, 11> notecardTabColour{};      // 4: element i+1 = RGB colour of notecard tab i
    std::array<QString, 11> notecardTabCaption{};    // 5: element i+1 = caption of notecard tab i
    std::array<qint16, 11> notecardCaptionColour{};  // 6: element i+1: 1 white, 2 black, else unchanged
    qint32 notebookAppearance = 0;                   // 7: extra appearance value of the notebook tabs
    qint32 spare8 = 0;                               // 8: not used by the notes
    qint32 spare9 = 0;                               // 9: not used
    qint32 spare10 = 0;                              // 10: not used
    QString spare11;                                 // 11: not used
    QString spare12;                                 // 12: not used
    QString spare13;                                 // 13: not used
    QString spare14;                                 // 14: not used
    QString spare15;                                 // 15: not used
    QString spare16;                                 // 16: not used

    // The column names of the archive's table, one per field in layout order.
    static constexpr const char* fieldNames =
        "notebookTabColour,notebookTabCaption,notebookCaptionColour,notecardTabColour,notecardTabCaption,notecardCaptionColour,notebookAppearance,spare8,spare9,spare10,spare11,spare12,spare13,spare14,spare15,spare16";
    template <class V> void fields(V&& v) {
        v(notebookTabColour);
        v(notebookTabCaption);
        v(notebookCaptionColour);
        v(notecardTabColour);
        v(notecardTabCaption);
        v(notecardCaptionColour);
        v(notebookAppearance);
        v(spare8);
        v(spare9);
        v(spare10);
        v(spare11);
        v(spare12);
        v(spare13);
        v(spare14);
        v(spare15);
        v(spare16);
    }
};
