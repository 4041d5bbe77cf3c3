#pragma once
// The telematic file of the communication: a header, one fixed-width record
// per list row, a trailer; 1797 characters, "A", CR and LF a record, one
// byte per character in Windows-1252.  Every value is checked before the
// file is opened, so that a record never changes length and a refused run
// writes nothing; the file is written to a new name and renamed into place.

#include "vat/communication/Communication.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace comm {

inline constexpr int kRecordData = 1797;
inline constexpr int kRecordBytes = 1800;

// The field forms of the records, each placed in a width of its own.
namespace form {
// The text cut or filled with blanks to `width`; upper-cased character by
// character with `upper`, so that no text changes length.
QString Text(const QString& source, int width, bool upper = false);
// "dd/mm/yyyy" as "ddmmyyyy"; an empty source gives eight blanks.
QString Date(const QString& source);
// The leading number of the text rounded half away from zero, nine digits.
QString Amount(const QString& source);
// The first character (a blank when there is none).
QString Letter(const QString& source);
}  // namespace form

// The dates of the taxpayer's data the checks look at.
enum class TaxpayerDate { Birth, Commitment };
// Asked about a date where the checks look at it and find it typed: false
// when the window refuses it (it has said why).
using DateAccepted = std::function<bool(TaxpayerDate)>;

// The first of the twelve checks of the taxpayer's data that fails, as its
// message; empty when all pass.  With `accepted`, a date the checks find
// typed is handed to it where they look at it (the date of birth at the
// eighth check, the date of the commitment at the eleventh): one it refuses
// stops the checks there, with `refused` set and no message of theirs.
QString CheckTaxpayer(const TaxpayerData& t, const DateAccepted& accepted = {}, bool* refused = nullptr);

// The file's name: the trimmed fiscal code, "-", the year, ".spe"; empty
// when the code holds anything but letters and digits.
QString CommunicationFileName(const TaxpayerData& t);
// The folder of the files: "Spesometro" in the data directory.
QString CommunicationFolder(const QString& dataPath);
// The text of the window's path label; empty when the fiscal code is empty.
QString PathLabelText(const QString& dataPath, const TaxpayerData& t);

// The records of the file as text (each ending "A\r\n"), or, in `problem`,
// why the file is refused (the value, with its tab, row and column).
QString BuildCommunicationRecords(const Communication& c, QString* problem);
// The same records as the file's bytes.
QByteArray BuildCommunicationBytes(const Communication& c, QString* problem);

// The run of the button "Generazione file": the checks (`accepted` asked
// as CheckTaxpayer asks it), then the file in the folder of `dataPath`, and
// the operator told.  True when written.
bool WriteCommunicationFile(const Communication& c, const QString& dataPath, const DateAccepted& accepted = {});

}  // namespace comm
