// The shared window routines: the status-line hints, the system's name, the
// offer of the document image and the CD writer's error texts.

#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"
#include "shared/WindowRoutines.h"
#include "tests/support/Support.h"

#include <QDialog>
#include <gtest/gtest.h>

using testsupport::TestData;

// A sink installed with setStatusHintSink gets the current hint at once, then every change.
// ShowHintF5, ShowHintF5F6F7 and ClearStatusHint each replace the text that StatusHintText
// returns, so `shown` holds the empty start, both hints and the cleared text.
TEST(StatusHints, SetAndClearTheHintLabel) {
    QStringList shown;
    setStatusHintSink([&](const QString& t) { shown << t; });
    ShowHintF5();
    EXPECT_EQ(StatusHintText(), QStringLiteral("F5 ricerca facilitata"));
    ShowHintF5F6F7();
    EXPECT_EQ(StatusHintText(), QStringLiteral("F5 F6 F7 ricerca facilitata"));
    ClearStatusHint();
    EXPECT_TRUE(StatusHintText().isEmpty());
    // The sink is removed before the check so that later tests cannot append to `shown`, which
    // dies with this test.
    setStatusHintSink(nullptr);
    // The sink receives the hint as it stands when installed, then each change.
    EXPECT_EQ(shown, (QStringList{QString(), QStringLiteral("F5 ricerca facilitata"),
                                  QStringLiteral("F5 F6 F7 ricerca facilitata"), QString()}));
}

// The second call must give the same name, so the name stays stable from call to call.
TEST(SystemName, NamesThisSystemAndNeverClaimsVista) {
    const QString name = GetWindowsVersionName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("Vista"));
    EXPECT_EQ(name, GetWindowsVersionName());
}

// Kind 3 is the only kind whose text depends on the code: it comes from the extended table with
// the code in brackets, and an unknown code such as 999 gives only " (999).". Kinds past 5, and
// negative kinds, fall back to "Unknown writing error.".
TEST(CdWriterTexts, ErrorKinds) {
    struct Case {
        int kind;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "The read buffer could not be initialized...check your memory/disc resources."},
        {1, 0, "The write buffer could not be initialized...check your memory/disc resources."},
        {2, 0, "A file error was encountered while writing the disc."},
        {3, 1052, "No Error Reported (1052)."},
        {3, 1002, "The drive is not ready (1002)."},
        {3, 999, " (999)."},
        {4, 0, "Tracks have been added the disc image...Please add tracks and try again."},
        {5, 0, "Tracks have been added the disc image with an invalid format...Please try again."},
        {6, 0, "Unknown writing error."},
        {-1, 0, "Unknown writing error."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CdWriterErrorText(c.kind, c.code).toStdString(), std::string(c.text)) << c.kind << " " << c.code;
    // With a third argument, that text follows the message after a CR LF and "Extended Error Data
    // - ".
    EXPECT_EQ(CdWriterErrorText(3, 1051, QStringLiteral("sense 0x3A")),
              QStringLiteral("An unknown device error has occurred (1051).\r\nExtended Error Data - sense 0x3A"));
}

TEST(CdWriterTexts, ExtendedCodeTable) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {1000, "No additional error data was reported (1000)."},
        {1001, "Abnormal I/O Termination (1001)."},
        {1008, "A buffer under-run has occurred (1008)."},
        {1010, "The drive's attempts at reading retries failed (1010)."},
        {1026, "The SCSI/ATAPI bus was reset and caused a write failure (1026)."},
        {1033, "A disc is not present (1033)."},
        {1049, "The disc's PMA could not be updated (1049)."},
        {1051, "Unknown error - use extended data for more information (1051)."},
        {1053, "A seek command was interrupted by another command (1053)."},
        {1054, " (1054)."},
        {999, " (999)."},
        {0, " (0)."},
        {-5, " (-5)."},
    };
    // The sweep after the cases checks that each code from 1000 to 1053 gives a text longer than
    // the bare " (1000)." form, so no code in that range falls through to an empty message.
    for (const Case& c : cases)
        EXPECT_EQ(CdWriterExtendedErrorText(c.code).toStdString(), std::string(c.text)) << c.code;
    // Every code of the table has a message of its own.
    for (int code = 1000; code <= 1053; ++code)
        EXPECT_GT(CdWriterExtendedErrorText(code).size(), QStringLiteral(" (1000).").size()) << code;
}

namespace {

// The image window, standing in until it exists: records each showing.
struct ImageWindowStandIn {
    // Each entry reads "name:number/side/fromDocument", taken from G at the moment the modal
    // window shows. This lets a test see the globals AskDocumentImage had set before it opened the
    // window.
    QStringList shown;
    ImageWindowStandIn() {
        // Registering "SCANN" lets AskDocumentImage go ahead. The hook closes each dialog as soon
        // as it shows, so the modal call returns without user input.
        windows::registerWindow(QStringLiteral("SCANN"), [] { return new QDialog; }, windows::Modality::Modal);
        windows::setModalShownHook([this](const QString& name, QWidget* w) {
            shown << name + QLatin1Char(':') + QString::number(G.ImageDocumentNumber) + QLatin1Char('/') +
                         QString::number(G.ImageDocumentSide) + QLatin1Char('/') + QString::number(G.ImageFromDocument);
            w->close();
        });
    }
    // The hook is cleared before the windows are unloaded and "SCANN" is unregistered, so no later
    // test can reach a hook that captures this destroyed object.
    ~ImageWindowStandIn() {
        windows::setModalShownHook(nullptr);
        windows::unloadAll();
        windows::unregisterWindow(QStringLiteral("SCANN"));
    }
};

}  // namespace

// In the table, mode 1 opens only for side 1, mode 2 only for side 2, and mode 3 for both. Modes
// 11, 12 and 13 ask first, open on answer 6 and stay closed on 7. Mode 11 asks only for side 1, 12
// only for side 2, and 13 for both. Modes 4 and 10, and side 0, never open.
TEST(DocumentImage, ByParameterAndSide) {
    TestData data(false);
    ImageWindowStandIn scann;
    struct Case {
        double mode;
        qint16 side;
        int answer;  // 0: no question expected
        bool opens;
    };
    const Case cases[] = {
        {0, 1, 0, false},  {0, 2, 0, false},  {1, 1, 0, true},   {1, 2, 0, false}, {2, 1, 0, false},
        {2, 2, 0, true},   {3, 1, 0, true},   {3, 2, 0, true},   {11, 1, 6, true}, {11, 1, 7, false},
        {11, 2, 0, false}, {12, 2, 6, true},  {12, 1, 0, false}, {13, 1, 6, true}, {13, 2, 7, false},
        {13, 2, 6, true},  {10, 1, 0, false}, {4, 2, 0, false},  {3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " side " << c.side);
        scann.shown.clear();
        data.responder.clear();
        G.param.rb.documentImageMode = c.mode;
        G.ImageDocumentSide = c.side;
        G.ImageDocumentNumber = 41;
        G.ImageFromDocument = 5;  // whatever an earlier use left
        if (c.answer) data.responder.answer(qint16(c.answer));
        AskDocumentImage();
        if (c.answer) {
            ASSERT_EQ(data.responder.messages().size(), 1u);
            EXPECT_EQ(data.responder.messages()[0].text, QStringLiteral("Registrare l'immagine del documento?"));
            EXPECT_EQ(data.responder.messages()[0].buttons, 36);
            EXPECT_TRUE(data.responder.messages()[0].title.isEmpty());
        } else {
            EXPECT_TRUE(data.responder.messages().empty());
        }
        EXPECT_EQ(scann.shown, c.opens ? QStringList{QStringLiteral("SCANN:41/") + QString::number(c.side) +
                                                     QStringLiteral("/1")}
                                       : QStringList{});
        // When nothing opens, G.ImageFromDocument is reset from 5 to 0. When the window opens, it
        // reads 1, as the "/1" in the shown entry checks.
        if (!c.opens) {
            EXPECT_EQ(G.ImageFromDocument, 0);
        }
    }
}

// With no "SCANN" registered, even mode 13 asks nothing, and G.ImageFromDocument is still cleared.
TEST(DocumentImage, WithoutTheImageWindowNothingIsAsked) {
    TestData data(false);
    ASSERT_FALSE(windows::isRegistered(QStringLiteral("SCANN")));
    G.param.rb.documentImageMode = 13;
    G.ImageDocumentSide = 2;
    G.ImageFromDocument = 1;
    AskDocumentImage();  // a message would find no answer queued
    EXPECT_TRUE(data.responder.messages().empty());
    EXPECT_EQ(G.ImageFromDocument, 0);
}

// Calls made with no shower installed do nothing, both before installing and after removing it.
// `shown` therefore holds only the four names from the calls in between: edit, chart, spreadsheet
// and notes map to PopMenu1, PopMenu2, PopMenu3 and PopMenu7.
TEST(PopupDisplay, RoutinesShowTheirMenuByName) {
    QStringList shown;
    ShowEditPopupMenu();  // nothing installed: nothing happens
    setPopupMenuShower([&](const QString& name) { shown << name; });
    ShowEditPopupMenu();
    ShowChartPopupMenu();
    ShowSpreadsheetPopupMenu();
    ShowNotesPopupMenu();
    setPopupMenuShower(nullptr);
    ShowEditPopupMenu();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("PopMenu1"), QStringLiteral("PopMenu2"), QStringLiteral("PopMenu3"),
                                  QStringLiteral("PopMenu7")}));
}
