// The routines windows share that need no window: hints, the system's name
// and the CD writer's texts.
#include "shared/RoutineTexts.h"

#include "shared/StatusHint.h"

#include <QSysInfo>

// ---------------------------------------------------------------- hints

void ClearStatusHint() { SetStatusHint(QString()); }
// Each hint is a fixed text passed to SetStatusHint. ClearStatusHint passes an empty QString
// instead, and each new hint replaces whatever the status line held.
void ShowHintF5() { SetStatusHint(QStringLiteral("F5 ricerca facilitata")); }
void ShowHintF5F6F7() { SetStatusHint(QStringLiteral("F5 F6 F7 ricerca facilitata")); }

// ---------------------------------------------------------------- system name

QString GetWindowsVersionName() {
    // The system's own name for itself ("Debian GNU/Linux 12 (bookworm)").
    QString name = QSysInfo::prettyProductName().trimmed();
    // A pretty name that is empty, or exactly "Unknown", gives way to the kernel type and version
    // joined by one space. The result is trimmed, so an empty version leaves no trailing space.
    if (name.isEmpty() || name == QLatin1String("Unknown"))
        name = (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed();
    // "Failed" is returned only when both the pretty name and the kernel text come out empty, so
    // callers always get a non-empty name.
    return name.isEmpty() ? QStringLiteral("Failed") : name;
}

// ---------------------------------------------------------------- CD writer

namespace {

// Entry i is the message for extended code 1000 + i, as the trailing comments show.
// CdWriterExtendedErrorText finds an entry by subtracting, so the table must stay without gaps and
// a new code goes at the end.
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
// The code of the table's first entry; every lookup subtracts it to get the index.
constexpr int FirstExtendedCode = 1000;
constexpr int ExtendedCount = int(sizeof ExtendedMessages / sizeof ExtendedMessages[0]);
// Pins the table at 54 entries, so the known codes run from 1000 to 1053. Adding or removing a
// message without changing this count stops the build.
static_assert(ExtendedCount == 54);

}  // namespace

QString CdWriterExtendedErrorText(int code) {
    QString text;
    // Codes outside 1000 to 1053 leave the text empty. For example, 1008 gives "A buffer under-run
    // has occurred (1008).", while 1054 gives " (1054)." with its leading space.
    if (code >= FirstExtendedCode && code < FirstExtendedCode + ExtendedCount)
        text = QString::fromLatin1(ExtendedMessages[code - FirstExtendedCode]);
    return text + QStringLiteral(" (") + QString::number(code) + QStringLiteral(").");
}

// Picks the message by the writer's error kind. Only kind 3 looks at the extended code, and only
// code 1051 uses the extended data.
QString CdWriterErrorText(int errorKind, int extendedCode, const QString& extendedErrorData) {
    switch (errorKind) {
    // Kinds 0 to 5 are fixed texts in the writer's English; kind 3 alone depends on the other
    // arguments.
    case 0: return QStringLiteral("The read buffer could not be initialized...check your memory/disc resources.");
    case 1: return QStringLiteral("The write buffer could not be initialized...check your memory/disc resources.");
    case 2: return QStringLiteral("A file error was encountered while writing the disc.");
    case 3:
        // The unknown device error puts the writer's data on a second line after CR LF. Code 1051
        // with data "X" gives "An unknown device error has occurred (1051).\r\nExtended Error Data
        // - X".
        if (extendedCode == 1051)
            return QStringLiteral("An unknown device error has occurred (") + QString::number(extendedCode) +
                   QStringLiteral(").") + QStringLiteral("\r\n") + QStringLiteral("Extended Error Data - ") +
                   extendedErrorData;
        // Every other device code goes through the table lookup and ends with the code in
        // brackets, including codes beyond the table.
        return CdWriterExtendedErrorText(extendedCode);
    case 4: return QStringLiteral("Tracks have been added the disc image...Please add tracks and try again.");
    case 5: return QStringLiteral("Tracks have been added the disc image with an invalid format...Please try again.");
    // Negative kinds and kinds above 5 share one generic message.
    default: return QStringLiteral("Unknown writing error.");
    }
}
