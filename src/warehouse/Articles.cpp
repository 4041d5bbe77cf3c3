// Articles: entry, change and deletion checks, and the picture rule.
#include "warehouse/Articles.h"

#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/VatCodeRecord.h"
#include "warehouse/WarehouseArchives.h"

#include <QDir>
#include <QFileInfo>

namespace warehouse {

namespace {

// The title that refuse() gives a message when the caller passes none.
const QString kError = QStringLiteral("Errore");

// Where the reads and writes of these windows are reported.
constexpr int kAddPosition = 1164;
// kReplacePosition serves both the read and the write inside ChangeArticle. kDeletePosition serves
// the lock, read, remove and commit of DeleteArticle.
constexpr int kReplacePosition = 1169;
constexpr int kDeletePosition = 1170;

// The width of the code, barcode and supplier-code indexes.
constexpr int kCodeIndexWidth = 13;

// Beeps first and then shows the text as an exclamation message, titled kError unless another
// title is passed.
void refuse(const QString& text, const QString& title = kError) {
    Beep();
    ShowMessage(text, MsgExclamation, title);
}

// What each refusal says.
void say(ArticleOutcome o) {
    // CodeMissing only beeps. Saved, VatCodeMissing, NotFound and WriteFailed fall to the default
    // and show nothing here, so callers that return those outcomes beep or report them themselves.
    switch (o) {
    case ArticleOutcome::CodeMissing: Beep(); break;
    case ArticleOutcome::CodeReserved: refuse(QStringLiteral("Il codice * o ** non può essere registrato")); break;
    case ArticleOutcome::CodeTaken: refuse(QStringLiteral("Articolo già registrato")); break;
    case ArticleOutcome::BarcodeTaken: refuse(QStringLiteral("Codice a barre già registrato")); break;
    case ArticleOutcome::SupplierCodeTaken: refuse(QStringLiteral("Codice fornitore già registrato")); break;
    case ArticleOutcome::BarcodeInvalid: refuse(QStringLiteral("Codice a barre non valido")); break;
    case ArticleOutcome::VatCodeUnknown: refuse(QStringLiteral("Codice iva non valido")); break;
    case ArticleOutcome::NotEmpty:
        // Only this refusal carries the title "Attenzione" instead of kError.
        refuse(QStringLiteral("L'articolo non può essere annullato"), QStringLiteral("Attenzione"));
        break;
    default: break;
    }
}

// Whether an article other than `ownCode` (blanks aside; empty: any) holds
// `value` in the text index `keyField`.  An empty value is held by none.
bool heldByOther(vmx::Handle h, int keyField, const QString& value, const QString& ownCode) {
    // An empty barcode or supplier code never clashes, so any number of articles may leave these
    // fields blank.
    if (value.isEmpty()) return false;
    // Only the first kCodeIndexWidth characters are looked up and compared. Two values that differ
    // only after the thirteenth character therefore count as the same.
    const QString key = value.left(kCodeIndexWidth);
    // The own code and each stored code are compared trimmed, so "A1 " and "A1" are the same
    // article.
    const QString own = ownCode.trimmed();
    QString text, primary;
    ArticleRecord r;
    // Find places the index on the first entry of the key; the loop then walks its duplicates.
    qint16 st = vmx::VmxGet(h, keyField, vmx::Find, key, text, primary, r);
    // Every entry of that value, however many: not only the first two.
    while (st == vmx::Ok && text == key) {
        // The first entry belonging to another article answers true. With `own` empty, any entry
        // at all does, which is the case of a new article.
        if (own.isEmpty() || r.articleCode.trimmed() != own) return true;
        // Stops when the index runs out or reaches a different text.
        st = vmx::VmxGet(h, keyField, vmx::Next, QString(), text, primary, r);
    }
    return false;
}

// The first uniqueness rule `entered` breaks, for the article `ownCode`
// (empty: a new article, whose own code must be free too).
ArticleOutcome clashOf(vmx::Handle h, const QString& code, const ArticleRecord& entered, const QString& ownCode) {
    // Only a new article has its own code tested. A change passes its code as ownCode and skips
    // this, since the stored record is its own.
    if (ownCode.isEmpty()) {
        ArticleRecord same;
        QString text, primary;
        // Index 0 is searched by the trimmed code; any record found there means the code is taken.
        if (vmx::VmxGet(h, 0, vmx::Find, code, text, primary, same) == vmx::Ok) return ArticleOutcome::CodeTaken;
    }
    // The barcode is tested before the supplier code, so when both clash only BarcodeTaken is
    // returned. Index 3 holds barcodes and index 2 holds supplier codes.
    if (heldByOther(h, 3, entered.barcode, ownCode)) return ArticleOutcome::BarcodeTaken;
    if (heldByOther(h, 2, entered.supplierArticleCode, ownCode)) return ArticleOutcome::SupplierCodeTaken;
    return ArticleOutcome::Saved;
}

}  // namespace

bool IsReservedArticleCode(const QString& code) {
    // Trimming makes " * " or "** " reserved too.
    const QString c = code.trimmed();
    return c == QLatin1String("*") || c == QLatin1String("**");
}

QStringList VatCodesInOrder() {
    QStringList codes;
    // Without an open VAT table the list is empty, so vatCodeInTable refuses every code.
    if (!G.civa.handle) return codes;
    QString text, primary;
    VatCodeRecord r;
    // VmxBOF places index 1 before its first entry, and each Next then appends the index text in
    // index order. A failed BOF gives an empty list.
    if (vmx::VmxBOF(G.civa.handle, 1) != vmx::Ok) return codes;
    while (vmx::VmxGet(G.civa.handle, 1, vmx::Next, QString(), text, primary, r) == vmx::Ok) codes << text;
    return codes;
}

int Ean13CheckDigit(const QString& twelve) {
    // -2 for a wrong length here, and for any non-digit in the loop below.
    if (twelve.size() != 12) return -2;
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = twelve.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -2;
        // Weight 1 at even positions and 3 at odd ones. For "400638133393":
        // 4+0+0+18+3+24+1+9+3+9+9+9 = 89, giving (10-9)%10 = 1.
        sum += (c.unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer % 10 turns a sum already a multiple of 10 into digit 0 rather than 10.
    return (10 - sum % 10) % 10;
}

bool IsAcceptedBarcode(const QString& barcode) {
    // Twelve characters lack the check digit the labels would add.
    if (barcode.size() == 12) return false;
    // Every length other than 12 or 13, the empty barcode included, is accepted unchecked.
    if (barcode.size() != 13) return true;
    const int check = Ean13CheckDigit(barcode.left(12));
    // check >= 0 refuses a non-digit among the first twelve. The thirteenth character must then
    // equal the computed digit, so "4006381333931" passes and "4006381333932" does not.
    return check >= 0 && barcode.at(12) == QLatin1Char(char('0' + check));
}

namespace {

// The refusal of an entered barcode no article may carry; Saved otherwise.
ArticleOutcome barcodeRefusal(const ArticleRecord& entered) {
    // Returns Saved on acceptance so the result can be chained with clashOf in the callers'
    // conditions.
    return IsAcceptedBarcode(entered.barcode) ? ArticleOutcome::Saved : ArticleOutcome::BarcodeInvalid;
}

// An article's VAT code is one the table holds, as the document rows want it.
bool vatCodeInTable(const QString& code) { return VatCodesInOrder().contains(code); }

}  // namespace

// The reserved test comes before the empty test, and the lookup uses the code as typed, not
// trimmed.
ArticleOutcome CheckNewArticleCode(const QString& typed) {
    if (IsReservedArticleCode(typed)) {
        say(ArticleOutcome::CodeReserved);
        return ArticleOutcome::CodeReserved;
    }
    // An empty code passes here; AddArticle refuses it later as CodeMissing.
    if (typed.isEmpty()) return ArticleOutcome::Saved;
    Table<ArticleRecord> ma("ma");
    // A table that will not open gives WriteFailed without a message from say().
    if (ma.open(kArticlesOpenPosition) != vmx::Ok) return ArticleOutcome::WriteFailed;
    ArticleRecord r;
    // Any record stored under exactly this code refuses it.
    if (ma.find(typed, r) == vmx::Ok) {
        say(ArticleOutcome::CodeTaken);
        return ArticleOutcome::CodeTaken;
    }
    return ArticleOutcome::Saved;
}

ArticleOutcome AddArticle(const ArticleRecord& entered) {
    // Every later test and the stored key use the trimmed code.
    const QString code = entered.articleCode.trimmed();
    ArticleOutcome o = ArticleOutcome::Saved;
    if (code.isEmpty()) o = ArticleOutcome::CodeMissing;
    else if (IsReservedArticleCode(code)) o = ArticleOutcome::CodeReserved;
    if (o != ArticleOutcome::Saved) {
        say(o);
        return o;
    }
    Table<ArticleRecord> ma("ma");
    if (ma.open(kArticlesOpenPosition) != vmx::Ok) return ArticleOutcome::WriteFailed;
    // In the order the operator meets them; the VAT code after the codes.
    if ((o = barcodeRefusal(entered)) != ArticleOutcome::Saved ||
        (o = clashOf(ma.handle(), code, entered, QString())) != ArticleOutcome::Saved) {
        say(o);
        return o;
    }
    // An empty VAT code gets its own message; a non-empty code missing from the table gets
    // VatCodeUnknown.
    if (entered.vatCode.isEmpty()) {
        refuse(QStringLiteral("Non è stato inserito il codice iva"));
        return ArticleOutcome::VatCodeMissing;
    }
    if (!vatCodeInTable(entered.vatCode)) {
        say(ArticleOutcome::VatCodeUnknown);
        return ArticleOutcome::VatCodeUnknown;
    }

    // Starts from a new record, so loaded, unloaded, returned, committed and ordered quantities
    // keep a new record's values.
    ArticleRecord r;
    r.articleCode = code;
    r.supplierArticleCode = entered.supplierArticleCode;
    r.barcode = entered.barcode;
    r.description = entered.description;
    r.alternativeDescription = entered.alternativeDescription;
    r.category = entered.category.trimmed();
    r.freeField1 = entered.freeField1.trimmed();
    r.freeField2 = entered.freeField2.trimmed();
    r.unitOfMeasure = entered.unitOfMeasure;
    r.vatCode = entered.vatCode;
    r.imageFileName = entered.imageFileName;
    // Any flag other than exactly 1.0 is stored as 0.
    r.secondLineFlag = entered.secondLineFlag == 1.0 ? 1.0 : 0.0;
    // An initial quantity of 10 stores 10 as initial, stock and available.
    r.initialQuantity = r.stockQuantity = r.availableQuantity = entered.initialQuantity;
    r.initialValue = entered.initialValue;
    r.minimumStock = entered.minimumStock;
    // Only prices 1 to 50 are copied; entry 0 keeps the new record's value.
    for (int n = 1; n <= 50; ++n) r.priceList[n] = entered.priceList[n];

    {
        // The checks and the put that follow run inside this operation, and their result is
        // committed only through op.commit().
        vmx::Operation op;
        // Again under the writers' lock: another workstation may have stored
        // the code, the barcode or the supplier code since.
        o = clashOf(ma.handle(), code, entered, QString());
        if (o == ArticleOutcome::Saved) {
            // vmx::Add refuses an existing key. A code stored between the clash test and the put
            // therefore comes back as DuplicateKey and becomes CodeTaken rather than a write
            // failure.
            const qint16 st = ma.put(code, r, vmx::Add);
            if (st == vmx::DuplicateKey) {
                o = ArticleOutcome::CodeTaken;
            } else if (ma.report(st, OpWrite, kAddPosition) != vmx::Ok ||
                       ma.report(op.commit(), OpWrite, kAddPosition) != vmx::Ok) {
                return ArticleOutcome::WriteFailed;
            }
        }
    }
    // Refusals found inside the operation are shown only after its block has closed.
    if (o != ArticleOutcome::Saved) {
        say(o);
        return o;
    }
    return ArticleOutcome::Saved;
}

bool LoadArticle(const QString& code, ArticleRecord& out) {
    // An empty code fails without a beep; only a code that is not found beeps.
    if (code.isEmpty()) return false;
    Table<ArticleRecord> ma("ma");
    ArticleRecord r;
    if (ma.open(kArticlesOpenPosition) != vmx::Ok) return false;
    if (ma.find(code, r) != vmx::Ok) {
        Beep();
        return false;
    }
    // `out` is written only on success.
    out = r;
    return true;
}

// The article code and every quantity of `stored` stay as they are.
void ApplyArticleChanges(ArticleRecord& stored, const ArticleRecord& edited) {
    stored.supplierArticleCode = edited.supplierArticleCode;
    stored.barcode = edited.barcode;
    stored.description = edited.description;
    stored.alternativeDescription = edited.alternativeDescription;
    stored.category = edited.category.trimmed();
    stored.freeField1 = edited.freeField1.trimmed();
    stored.freeField2 = edited.freeField2.trimmed();
    stored.unitOfMeasure = edited.unitOfMeasure;
    stored.vatCode = edited.vatCode;
    stored.imageFileName = edited.imageFileName;
    // Same rule as the entry: only exactly 1.0 is kept.
    stored.secondLineFlag = edited.secondLineFlag == 1.0 ? 1.0 : 0.0;
    for (int n = 1; n <= 50; ++n) stored.priceList[n] = edited.priceList[n];
}

ArticleOutcome ChangeArticleFields(const QString& code, const ArticleRecord& edited) {
    // A blank code is refused with a beep, before the table is opened.
    if (code.trimmed().isEmpty()) {
        say(ArticleOutcome::CodeMissing);
        return ArticleOutcome::CodeMissing;
    }
    Table<ArticleRecord> ma("ma");
    if (ma.open(kArticlesOpenPosition) != vmx::Ok) return ArticleOutcome::WriteFailed;
    // A barcode left as stored is no new entry: an article stored before the
    // barcode rule keeps it while its other fields change.
    ArticleRecord stored;
    // Reads only the barcode of the stored record; the other fields of `stored` are not filled.
    static const vmx::FieldSet<ArticleRecord> barcodeOnly(&ArticleRecord::barcode);
    // When the article cannot be read, the barcode counts as changed and is checked. A stored
    // twelve-character barcode sent back unchanged passes, whereas typing a new one would be
    // refused.
    const bool barcodeKept = ma.find(code, stored, barcodeOnly) == vmx::Ok && stored.barcode == edited.barcode;
    ArticleOutcome o = barcodeKept ? ArticleOutcome::Saved : barcodeRefusal(edited);
    // With ownCode equal to code, the article's own barcode and supplier code never clash, and the
    // code itself is not tested.
    if (o == ArticleOutcome::Saved) o = clashOf(ma.handle(), code, edited, code);
    if (o != ArticleOutcome::Saved) {
        say(o);
        return o;
    }
    if (edited.vatCode.isEmpty()) {
        refuse(QStringLiteral("Non è stato inserita il codice iva"));
        return ArticleOutcome::VatCodeMissing;
    }
    if (!vatCodeInTable(edited.vatCode)) {
        say(ArticleOutcome::VatCodeUnknown);
        return ArticleOutcome::VatCodeUnknown;
    }
    {
        vmx::Operation op;
        // Tested again inside the operation, since another workstation may have taken the barcode
        // or supplier code since the first test.
        o = clashOf(ma.handle(), code, edited, code);
        if (o == ArticleOutcome::Saved) {
            // Found again under its lock: what postings stored meanwhile
            // stays; an article deleted meanwhile is reported, not re-created.
            const qint16 st = ChangeArticle(
                code, [&](ArticleRecord& a) { ApplyArticleChanges(a, edited); },
                {.articleRead = kReplacePosition, .articleWrite = kReplacePosition});
            // NotFound is reported and returned without say().
            if (st == vmx::NotFound) {
                ma.report(st, OpWrite, kReplacePosition);
                return ArticleOutcome::NotFound;
            }
            // A failed change or commit returns WriteFailed with no message from say().
            if (st != vmx::Ok || ma.report(op.commit(), OpWrite, kReplacePosition) != vmx::Ok)
                return ArticleOutcome::WriteFailed;
        }
    }
    if (o != ArticleOutcome::Saved) {
        say(o);
        return o;
    }
    return ArticleOutcome::Saved;
}

bool DescribeArticle(const QString& code, QString& description) {
    ArticleRecord r;
    // The beep for a missing code comes from LoadArticle.
    if (!LoadArticle(code, r)) return false;
    description = r.description;
    return true;
}

bool ArticleIsEmpty(const ArticleRecord& a) {
    // Any non-zero quantity, negative included, keeps the article; for example, a committed
    // quantity of -1 blocks the delete.
    for (double q : {a.initialQuantity, a.loadedQuantity, a.customerReturnQuantity, a.unloadedQuantity,
                     a.supplierReturnQuantity, a.stockQuantity, a.committedQuantity, a.orderedQuantity})
        if (q != 0) return false;
    return true;
}

ArticleOutcome DeleteArticle(const QString& code) {
    // An empty code returns CodeMissing without the beep that say() would give.
    if (code.isEmpty()) return ArticleOutcome::CodeMissing;
    Table<ArticleRecord> ma("ma");
    if (ma.open(kArticlesOpenPosition) != vmx::Ok) return ArticleOutcome::WriteFailed;
    ArticleOutcome o = ArticleOutcome::Saved;
    {
        vmx::Operation op;
        // Under the lock a movement posted meanwhile is seen: the test and
        // the delete see the same quantities.
        if (ma.report(ma.lock(code), OpRead, kDeletePosition) != vmx::Ok) return ArticleOutcome::WriteFailed;
        ArticleRecord a;
        const qint16 found = ma.find(code, a);
        if (found == vmx::NotFound) {
            o = ArticleOutcome::NotFound;
        } else if (ma.report(found, OpRead, kDeletePosition) != vmx::Ok) {
            return ArticleOutcome::WriteFailed;
        } else if (!ArticleIsEmpty(a)) {
            o = ArticleOutcome::NotEmpty;
        } else if (ma.report(ma.remove(code), OpDelete, kDeletePosition) != vmx::Ok ||
                   ma.report(op.commit(), OpDelete, kDeletePosition) != vmx::Ok) {
            return ArticleOutcome::WriteFailed;
        }
        ma.unlock(code);
    }
    // A missing article only beeps.
    if (o == ArticleOutcome::NotFound) {
        Beep();
        return o;
    }
    if (o != ArticleOutcome::Saved) {
        say(o);
        return o;
    }
    // The log line is written only after the delete has been committed.
    G.PendingLogText = QStringLiteral("Cancellato articolo magazzino ") + code;
    AppendErrorLog();
    return ArticleOutcome::Saved;
}

// ---- pictures ----

QString ArticlePictureFolder(const QString& dataPath) {
    // The pictures live in the "ImmaginiArticoli" subfolder of dataPath.
    return QDir(dataPath).filePath(QStringLiteral("ImmaginiArticoli"));
}

QStringList ArticlePictureNames(const QString& dataPath) {
    QDir folder(ArticlePictureFolder(dataPath));
    // Only these four extensions are listed.
    folder.setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.ico"), QStringLiteral("*.jpg"),
                           QStringLiteral("*.gif")});
    folder.setFilter(QDir::Files);  // name filters ignore letter case
    // Sorting by name ignores case, so "b.jpg" comes before "C.bmp".
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    return folder.entryList();
}

QString ArticlePicturePath(const QString& dataPath, const QString& name) {
    // Only a bare file name is looked up, so the path returned always names a file inside the
    // picture folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QLatin1String("..")) || name == QLatin1String(".") ||
        QDir::isAbsolutePath(name))
        return {};
    const QDir folder(ArticlePictureFolder(dataPath));
    // The platform the names come from finds files without regard to case.
    const QStringList entries = folder.entryList(QDir::Files);
    // An exact match wins. Otherwise the first entry equal to the name ignoring case is returned,
    // under its name as found on disk.
    if (entries.contains(name)) return folder.filePath(name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(e);
    return {};
}

}  // namespace warehouse
