#pragma once
// Articles as the operator registers, changes and deletes them: the checks
// behind the entry, change and deletion windows, and the rule that names an
// article's picture.  Each routine beeps and shows its own messages; the
// window only moves the focus and empties its fields.  The progressive
// quantities are never written here: a change goes through ChangeArticle,
// which carries them as stored under the article's lock.

#include "shared/records/ArticleRecord.h"
#include "warehouse/StockPosting.h"

#include <QString>
#include <QStringList>

namespace warehouse {

// "*" and "**" mark the free-text and note rows of documents: never codes.
bool IsReservedArticleCode(const QString& code);

// The VAT codes of the VAT code table, in code order.
QStringList VatCodesInOrder();

// What a check or a save came to.  Every outcome but Saved has already
// beeped and said so.
enum class ArticleOutcome {
    Saved,
    CodeMissing,        // beep only
    CodeReserved,       // "Il codice * o ** non può essere registrato"
    CodeTaken,          // "Articolo già registrato"
    BarcodeTaken,       // "Codice a barre già registrato"
    SupplierCodeTaken,  // "Codice fornitore già registrato"
    VatCodeMissing,     // "Non è stato inserito il codice iva" (entry), "... inserita ..." (change)
    BarcodeInvalid,     // "Codice a barre non valido": 12 or 13 characters that are not a whole EAN-13
    VatCodeUnknown,     // "Codice iva non valido": a code the VAT code table does not hold
    NotFound,           // beep only (the delete); reported (the change)
    NotEmpty,           // "L'articolo non può essere annullato"
    WriteFailed,        // reported; the window keeps what was typed
};

// The EAN-13 check digit of twelve digits; -2 when `twelve` is not twelve
// digits.
int Ean13CheckDigit(const QString& twelve);
// Whether an article may carry `barcode`.  A label prints the first twelve
// digits of an article's code with the EAN-13 check digit it computes, and
// the tills and document rows find the article only by its code as stored:
// so a code of twelve or thirteen characters must be a whole EAN-13, its
// thirteenth digit the check digit of the twelve before it.  Shorter codes
// are the shop's own, which no label prints as a barcode.  The entry and the
// change of an article both hold to this one rule.
bool IsAcceptedBarcode(const QString& barcode);

// Leaving the entry window's code: the code as typed is refused when it is
// "*" or "**", or when an article has it.  Saved when it may be registered.
ArticleOutcome CheckNewArticleCode(const QString& typed);

// The entry window's "&Registra": `entered` holds the controls' fields as
// typed (code, texts, VAT code, picture, flag, prices, initial quantity and
// value, minimum stock).  The code is stored without its outer blanks, the
// category and free fields too; stock and available start at the initial
// quantity; every other field as a new record has it.  The code, barcode and
// supplier code are tested again inside the add's operation, so an article
// stored meanwhile by another workstation is refused, never overwritten.
ArticleOutcome AddArticle(const ArticleRecord& entered);

// The change window's load: the article of exactly `code`; false (after a
// beep) when there is none, `out` untouched.
bool LoadArticle(const QString& code, ArticleRecord& out);

// The fields the change window edits, copied from `edited` onto `stored`:
// descriptions, codes other than the article's, category and free fields
// (trimmed), unit, VAT code, picture, second-line flag and the fifty prices.
// Nothing else of `stored` changes.
void ApplyArticleChanges(ArticleRecord& stored, const ArticleRecord& edited);

// The change window's "&Registra" for the article `code` loaded earlier:
// the barcode and supplier code must be no other article's, the VAT code not
// empty; the article is then found again under its lock and only the edited
// fields change.  An article deleted meanwhile is reported, never re-created.
// A barcode changed must be one IsAcceptedBarcode() accepts; one left as
// stored passes, so that an article stored before that rule can still have
// its other fields changed.
ArticleOutcome ChangeArticleFields(const QString& code, const ArticleRecord& edited);

// The deletion window's description of `code`: false, after a beep, when no
// article has that code.
bool DescribeArticle(const QString& code, QString& description);

// Whether the eight quantities that keep an article alive are all 0.
bool ArticleIsEmpty(const ArticleRecord& a);

// The deletion window's "&Elimina": under the article's lock the eight
// quantities are read again; the article is deleted only when all are 0,
// and "Cancellato articolo magazzino " & `code` is logged only after the
// delete stands.
ArticleOutcome DeleteArticle(const QString& code);

// ---- pictures ----

// The folder of the article pictures in the data directory.
QString ArticlePictureFolder(const QString& dataPath);
// The picture files of that folder (bmp, ico, jpg, gif, in any letter
// case), by name; empty when the folder is missing.
QStringList ArticlePictureNames(const QString& dataPath);
// The file a picture name stands for: a bare file name inside the folder,
// found without regard to letter case.  Empty for an empty name, a name
// with a separator, "..", a drive or an absolute path, and for a file that
// is not there.
QString ArticlePicturePath(const QString& dataPath, const QString& name);

}  // namespace warehouse
