#include "shared/WindowRoutines.h"

#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/StatusHint.h"
#include "shared/WindowRegistry.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSysInfo>
#include <QWidget>

// ---------------------------------------------------------------- hints

void ClearStatusHint() { SetStatusHint(QString()); }
void ShowHintF5() { SetStatusHint(QStringLiteral("F5 ricerca facilitata")); }
void ShowHintF5F6F7() { SetStatusHint(QStringLiteral("F5 F6 F7 ricerca facilitata")); }

// ---------------------------------------------------------------- system name

QString GetWindowsVersionName() {
    // The system's own name for itself ("Debian GNU/Linux 12 (bookworm)").
    QString name = QSysInfo::prettyProductName().trimmed();
    if (name.isEmpty() || name == QLatin1String("Unknown"))
        name = (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed();
    return name.isEmpty() ? QStringLiteral("Failed") : name;
}

// ---------------------------------------------------------------- document image

void AskDocumentImage() {
    G.ImageFromDocument = 0;
    // The page images are acquired in their own window; a program without
    // it has nothing to offer, so it does not ask either.
    const QString imageWindow = QStringLiteral("SCANN");
    if (!windows::isRegistered(imageWindow)) return;

    const double mode = G.param.rb.documentImageMode;
    bool atOnce = false, afterQuestion = false;
    if (G.ImageDocumentSide == 1) {
        atOnce = mode == 1 || mode == 3;
        afterQuestion = mode == 11 || mode == 13;
    } else if (G.ImageDocumentSide == 2) {
        atOnce = mode == 2 || mode == 3;
        afterQuestion = mode == 12 || mode == 13;
    }
    if (atOnce || afterQuestion) G.ImageFromDocument = 1;
    if (afterQuestion &&
        ShowMessage(QStringLiteral("Registrare l'immagine del documento?"), MsgYesNoQuestion, QString()) != AnswerYes)
        G.ImageFromDocument = 0;
    if (G.ImageFromDocument == 1) windows::open(imageWindow, windows::Modality::Modal);
}

// ---------------------------------------------------------------- CD writer

namespace {

const char* const ExtendedMessages[] = {
    "No additional error data was reported",                         // 1000
    "Abnormal I/O Termination",                                      // 1001
    "The drive is not ready",                                        // 1002
    "Communication with drive unit failed",                          // 1003
    "The drive could not track properly",                            // 1004
    "Writing error of unknown origin",                               // 1005
    "Writing occurred, but recovery is needed",                      // 1006
    "Recovery attempt failed",                                       // 1007
    "A buffer under-run has occurred",                               // 1008
    "The disc could not be read",                                    // 1009
    "The drive's attempts at reading retries failed",                // 1010
    "The read timed out",                                            // 1011
    "While reading, the LEC was not recovered",                      // 1012
    "The CIRC could not be validated",                               // 1013
    "Reading of the UPC failed",                                     // 1014
    "Reading of the ISRC failed",                                    // 1015
    "Streaming while reading was interrupted",                       // 1016
    "Drive could not position media",                                // 1017
    "An incompatible parameter length was sent to the drive",        // 1018
    "A transfer error occurred to the drive",                        // 1019
    "An invalid command was sent to the drive",                      // 1020
    "Error trying to write past the end of the media",               // 1021
    "Invalid command field",                                         // 1022
    "An incompatible parameter field was sent to the drive",         // 1023
    "A command parameter is not supported",                          // 1024
    "A command parameter had an invalid value",                      // 1025
    "The SCSI/ATAPI bus was reset and caused a write failure",       // 1026
    "A command parameter changed while in progress",                 // 1027
    "The disc is not compatible with the drive mode",                // 1028
    "The drive does not recognize the format of the disc",           // 1029
    "The disc format is not compatible with the drive",              // 1030
    "The disc is of an unknown format",                              // 1031
    "The drive cannot write because of an incompatible format",      // 1032
    "A disc is not present",                                         // 1033
    "The drive had an unknown failure",                              // 1034
    "The drive has timed out while completing a command",            // 1035
    "The disc could not be erased",                                  // 1036
    "The Table of Contents is unrecoverable",                        // 1037
    "Error trying to write past the user area of the media",         // 1038
    "Packet recording is not configured correctly",                  // 1039
    "The current track mode is incompatible with the disc format",   // 1040
    "Packet recording has incorrect size",                           // 1041
    "A generic session closing error occurred",                      // 1042
    "Error closing Lead-in area",                                    // 1043
    "Error closing Lead-out area",                                   // 1044
    "While closing, the track was never completed",                  // 1045
    "Error attempting to write to a reserved track",                 // 1046
    "Power calibration area is full",                                // 1047
    "A flaw exists in the Power calibration area",                   // 1048
    "The disc's PMA could not be updated",                           // 1049
    "The disc's PMA is full",                                        // 1050
    "Unknown error - use extended data for more information",        // 1051
    "No Error Reported",                                             // 1052
    "A seek command was interrupted by another command",             // 1053
};
constexpr int FirstExtendedCode = 1000;
constexpr int ExtendedCount = int(sizeof ExtendedMessages / sizeof ExtendedMessages[0]);
static_assert(ExtendedCount == 54);

}  // namespace

QString CdWriterExtendedErrorText(int code) {
    QString text;
    if (code >= FirstExtendedCode && code < FirstExtendedCode + ExtendedCount)
        text = QString::fromLatin1(ExtendedMessages[code - FirstExtendedCode]);
    return text + QStringLiteral(" (") + QString::number(code) + QStringLiteral(").");
}

QString CdWriterErrorText(int errorKind, int extendedCode, const QString& extendedErrorData) {
    switch (errorKind) {
    case 0: return QStringLiteral("The read buffer could not be initialized...check your memory/disc resources.");
    case 1: return QStringLiteral("The write buffer could not be initialized...check your memory/disc resources.");
    case 2: return QStringLiteral("A file error was encountered while writing the disc.");
    case 3:
        if (extendedCode == 1051)
            return QStringLiteral("An unknown device error has occurred (") + QString::number(extendedCode) +
                   QStringLiteral(").") + QStringLiteral("\r\n") + QStringLiteral("Extended Error Data - ") +
                   extendedErrorData;
        return CdWriterExtendedErrorText(extendedCode);
    case 4: return QStringLiteral("Tracks have been added the disc image...Please add tracks and try again.");
    case 5: return QStringLiteral("Tracks have been added the disc image with an invalid format...Please try again.");
    default: return QStringLiteral("Unknown writing error.");
    }
}

// ---------------------------------------------------------------- pop-up menus

namespace {

std::function<void(const QString&)>& shower() {
    static std::function<void(const QString&)> s;
    return s;
}

void showMenu(const char* name) {
    if (shower()) shower()(QLatin1String(name));
}

// The right button of a field: the field takes the focus and the edit menu
// shows; the platform's own context menu does not.
class EditMenuButton : public QObject {
public:
    EditMenuButton(QWidget* field, QObject* parent) : QObject(parent), field_(field) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            if (field_) {
                QWidget* target = field_->focusProxy() ? field_->focusProxy() : field_.data();
                target->setFocus(Qt::MouseFocusReason);
            }
            ShowEditPopupMenu();
            return true;
        }
        if (e->type() == QEvent::ContextMenu) return true;
        return false;
    }

private:
    QPointer<QWidget> field_;
};

}  // namespace

void ShowEditPopupMenu() { showMenu("PopMenu1"); }
void ShowChartPopupMenu() { showMenu("PopMenu2"); }
void ShowSpreadsheetPopupMenu() { showMenu("PopMenu3"); }
void ShowNotesPopupMenu() { showMenu("PopMenu7"); }

void setPopupMenuShower(std::function<void(const QString&)> s) { shower() = std::move(s); }

void UseEditPopupMenu(QWidget* field) {
    if (!field) return;
    auto* filter = new EditMenuButton(field, field);
    field->installEventFilter(filter);
    // The mouse reaches a scrolling box through its viewport, a spin box or
    // an editable list through the text box inside it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field)) area->viewport()->installEventFilter(filter);
    if (qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field))
        for (QLineEdit* inner : field->findChildren<QLineEdit*>()) inner->installEventFilter(filter);
}
