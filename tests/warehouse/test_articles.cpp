// Articles registered, changed and deleted through the checks of their
// windows: what each refusal says, what a save stores and keeps, the
// deletion's rule and log entry, and the rule that names a picture.

#include "tests/warehouse/ArticleKit.h"
#include "warehouse/Articles.h"

#include "shared/Catalogue.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"
#include "shared/records/VatCodeRecord.h"
#include "tests/support/Support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace articletest;
using warehouse::ArticleOutcome;

namespace articlestest {

// Each test gets its own TestData, whose responder records and answers the message windows and
// whose platform counts beeps; beepsBefore is the count that beeps() last reported.
struct Articles : ::testing::Test {
    testsupport::TestData data;
    int beepsBefore = 0;

    // The VAT codes the articles carry are those of the table.
    Articles() {
        // The VAT table is opened only when the global handle is not open yet, then given code
        // "22" in slot "01" and "10" in slot "02". Each rate is its code read as a number, so "22"
        // gives 22.0, and a code outside these two, such as "99", is one the tests expect refused.
        if (!G.civa.handle) OpenVatCodesArchive();
        for (const auto& [slot, code] : {std::pair{"01", "22"}, std::pair{"02", "10"}}) {
            VatCodeRecord v;
            v.vatCode = QLatin1String(code);
            v.vatRate = v.vatCode.toDouble();
            vmx::VmxPut(G.civa.handle, QLatin1String(slot), v, vmx::Store);
        }
        vmx::VmxFlush(G.civa.handle);
    }

    // The messages since the last call as "title|text", and the beeps.
    QStringList said() {
        // Each entry also carries the buttons value after a third bar, so a refusal reads as
        // "Errore|Articolo già registrato|48"; clearing the responder means the next call sees
        // only newer messages.
        QStringList out;
        for (const auto& m : data.responder.messages())
            out << m.title + QLatin1Char('|') + m.text + QLatin1Char('|') + QString::number(m.buttons);
        data.responder.clear();
        return out;
    }
    int beeps() {
        // Only the beeps since the previous call count: with 5 recorded and 3 already reported it
        // returns 2 and remembers 5.
        const int n = data.platform.beeps - beepsBefore;
        beepsBefore = data.platform.beeps;
        return n;
    }
    // The record passes every check: it has a code, a description and VAT code "22", which the
    // fixture stored, so a case that changes one field is refused for that field alone.
    static ArticleRecord entered(const QString& code) {
        ArticleRecord r;
        r.articleCode = code;
        r.description = QStringLiteral("Bullone");
        r.vatCode = QStringLiteral("22");
        return r;
    }
};

TEST_F(Articles, anEntryStoresWhatWasTypedAndStartsTheStockAtTheInitialQuantity) {
    // The code has blanks on both sides. The stored key and code are "B10", and the category and
    // the two free fields are trimmed the same way, while the other texts are stored as typed.
    ArticleRecord r = entered(QStringLiteral("  B10 "));
    r.barcode = QStringLiteral("8001234567897");
    r.supplierArticleCode = QStringLiteral("F-10");
    r.alternativeDescription = QStringLiteral("Bullone zincato");
    r.category = QStringLiteral(" FERRAM ");
    r.freeField1 = QStringLiteral(" uno ");
    r.freeField2 = QStringLiteral(" due ");
    r.unitOfMeasure = QStringLiteral("PZ");
    r.imageFileName = QStringLiteral("b10.jpg");
    r.secondLineFlag = 1.0;
    r.initialQuantity = 12.5;
    r.initialValue = 99.9;
    r.minimumStock = 3;
    // Lists 1 to 50 get n + 0.125, so list 50 is 50.125; slot 0 is never set and is expected to
    // stay 0.
    for (int n = 1; n <= 50; ++n) r.priceList[n] = n + 0.125;
    // What no window types stays as a new record has it.
    r.loadedQuantity = 4;
    r.promotionDiscount = 7;
    r.lastLoadDate = QStringLiteral("20240101");

    // This is asserted because the reads that follow need a stored record.
    ASSERT_EQ(warehouse::AddArticle(r), ArticleOutcome::Saved);
    EXPECT_TRUE(said().isEmpty());
    const auto all = All();
    ASSERT_EQ(all.size(), 1u);
    // All() gives the stored articles keyed by code, so at("B10") finds nothing if the key kept
    // its blanks.
    const ArticleRecord& a = all.at(QStringLiteral("B10"));
    EXPECT_EQ(a.articleCode, QStringLiteral("B10"));
    EXPECT_EQ(a.barcode, QStringLiteral("8001234567897"));
    EXPECT_EQ(a.supplierArticleCode, QStringLiteral("F-10"));
    EXPECT_EQ(a.category, QStringLiteral("FERRAM"));
    EXPECT_EQ(a.freeField1, QStringLiteral("uno"));
    EXPECT_EQ(a.freeField2, QStringLiteral("due"));
    EXPECT_EQ(a.unitOfMeasure, QStringLiteral("PZ"));
    EXPECT_EQ(a.vatCode, QStringLiteral("22"));
    EXPECT_EQ(a.imageFileName, QStringLiteral("b10.jpg"));
    EXPECT_EQ(a.secondLineFlag, 1.0);
    EXPECT_EQ(a.initialQuantity, 12.5);
    // A new article's stock and available quantities both start at its initial quantity, 12.5
    // here.
    EXPECT_EQ(a.stockQuantity, 12.5);
    EXPECT_EQ(a.availableQuantity, 12.5);
    EXPECT_EQ(a.initialValue, 99.9);
    EXPECT_EQ(a.minimumStock, 3);
    EXPECT_EQ(a.priceList[0], 0);
    EXPECT_EQ(a.priceList[50], 50.125);
    EXPECT_EQ(a.loadedQuantity, 0);
    EXPECT_EQ(a.promotionDiscount, 0);
    EXPECT_TRUE(a.lastLoadDate.isEmpty() && a.lastSaleDate.isEmpty());
}

TEST_F(Articles, everyRefusalOfAnEntrySaysWhyAndStoresNothing) {
    // A1 holds barcode "123" and supplier code "FA1", the values the "of another" cases collide
    // with; after every case it must still be the only article.
    ArticleRecord other = Empty(QStringLiteral("A1"));
    other.barcode = QStringLiteral("123");
    other.supplierArticleCode = QStringLiteral("FA1");
    Put(other);
    const QString error = QStringLiteral("Errore|");
    struct Case {
        const char* what;
        QString code, barcode, supplier, vat;
        ArticleOutcome outcome;
        QString message;  // empty: a beep only
    } cases[] = {
        {"empty code", QStringLiteral("  "), {}, {}, QStringLiteral("22"), ArticleOutcome::CodeMissing, {}},
        {"star", QStringLiteral("*"), {}, {}, QStringLiteral("22"), ArticleOutcome::CodeReserved,
         error + QStringLiteral("Il codice * o ** non può essere registrato|48")},
        {"two stars with blanks", QStringLiteral(" ** "), {}, {}, QStringLiteral("22"), ArticleOutcome::CodeReserved,
         error + QStringLiteral("Il codice * o ** non può essere registrato|48")},
        {"code stored meanwhile", QStringLiteral(" A1"), {}, {}, QStringLiteral("22"), ArticleOutcome::CodeTaken,
         error + QStringLiteral("Articolo già registrato|48")},
        {"barcode of another", QStringLiteral("A2"), QStringLiteral("123"), {}, QStringLiteral("22"),
         ArticleOutcome::BarcodeTaken, error + QStringLiteral("Codice a barre già registrato|48")},
        {"supplier code of another", QStringLiteral("A2"), QStringLiteral("1234"), QStringLiteral("FA1"),
         QStringLiteral("22"), ArticleOutcome::SupplierCodeTaken,
         error + QStringLiteral("Codice fornitore già registrato|48")},
        {"no VAT code", QStringLiteral("A2"), QStringLiteral("12"), QStringLiteral("FA"), {},
         ArticleOutcome::VatCodeMissing, error + QStringLiteral("Non è stato inserito il codice iva|48")},
        // An EAN-13 whose last digit is not its check digit would print as
        // another number on the labels (8001234567897 is the right one).
        {"EAN-13 with a wrong check digit", QStringLiteral("A2"), QStringLiteral("8001234567895"), {},
         QStringLiteral("22"), ArticleOutcome::BarcodeInvalid, error + QStringLiteral("Codice a barre non valido|48")},
        {"a VAT code the table does not hold", QStringLiteral("A2"), QStringLiteral("8001234567897"), {},
         QStringLiteral("99"), ArticleOutcome::VatCodeUnknown, error + QStringLiteral("Codice iva non valido|48")},
    };
    // Each case gives the fields an earlier check reads values that pass. The supplier case uses
    // barcode "1234" rather than A1's "123", and the no-VAT case uses "12" and "FA", so only the
    // check the case names can refuse it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArticleRecord r = entered(c.code);
        r.barcode = c.barcode;
        r.supplierArticleCode = c.supplier;
        r.vatCode = c.vat;
        // A message window waits for an answer, so one is queued only when the case expects a
        // message; the empty-code case just beeps.
        if (!c.message.isEmpty()) data.responder.answer(1);
        EXPECT_EQ(warehouse::AddArticle(r), c.outcome);
        EXPECT_EQ(said(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The refusal's beep, and the message window's own when it opens.
        EXPECT_EQ(beeps(), c.message.isEmpty() ? 1 : 2);
        // No refusal stores anything: A1 stays the only record.
        EXPECT_EQ(All().size(), 1u);
    }
}

// Unlike AddArticle, CheckNewArticleCode lets an empty code pass with no beep. It refuses only the
// two star codes and a code already stored, each with a message and two beeps.
TEST_F(Articles, leavingTheCodeRefusesTheStarsAndACodeTaken) {
    Put(Empty(QStringLiteral("A1")));
    struct Case {
        QString typed;
        ArticleOutcome outcome;
        QString message;
    } cases[] = {
        {QStringLiteral("*"), ArticleOutcome::CodeReserved, QStringLiteral("Il codice * o ** non può essere registrato")},
        {QStringLiteral("**"), ArticleOutcome::CodeReserved, QStringLiteral("Il codice * o ** non può essere registrato")},
        {QStringLiteral("A1"), ArticleOutcome::CodeTaken, QStringLiteral("Articolo già registrato")},
        {QStringLiteral("A2"), ArticleOutcome::Saved, {}},
        {QString(), ArticleOutcome::Saved, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        if (!c.message.isEmpty()) data.responder.answer(1);
        EXPECT_EQ(warehouse::CheckNewArticleCode(c.typed), c.outcome);
        EXPECT_EQ(said(), c.message.isEmpty() ? QStringList() : QStringList{QStringLiteral("Errore|") + c.message + QStringLiteral("|48")});
        EXPECT_EQ(beeps(), c.message.isEmpty() ? 0 : 2);
    }
}

// The test starts from the kit's record with progressives, fills every edited field and puts 999
// in three fields the window does not edit.
TEST_F(Articles, aChangeKeepsTheProgressivesAndEveryFieldItDoesNotEdit) {
    const ArticleRecord before = WithProgressives(QStringLiteral("C1"));
    Put(before);
    ArticleRecord edited;
    edited.articleCode = QStringLiteral("C1");
    edited.description = QStringLiteral("Vite nuova");
    edited.barcode = QStringLiteral("555");
    edited.supplierArticleCode = QStringLiteral("FC1");
    edited.alternativeDescription = QStringLiteral("alt");
    edited.category = QStringLiteral(" CAT ");
    edited.freeField1 = QStringLiteral(" l1 ");
    edited.freeField2 = QStringLiteral(" l2 ");
    edited.unitOfMeasure = QStringLiteral("KG");
    edited.vatCode = QStringLiteral("10");
    edited.imageFileName = QStringLiteral("c1.gif");
    edited.secondLineFlag = 1.0;
    // Lists 1 to 50 become 101 to 150, so list 50 is checked at 150.
    for (int n = 1; n <= 50; ++n) edited.priceList[n] = 100 + n;
    // Fields the window does not edit, set here to show they are not taken.
    edited.stockQuantity = 999;
    edited.initialQuantity = 999;
    edited.minimumStock = 999;

    ASSERT_EQ(warehouse::ChangeArticleFields(QStringLiteral("C1"), edited), ArticleOutcome::Saved);
    const auto after = Get(QStringLiteral("C1"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->description, QStringLiteral("Vite nuova"));
    // The category and free field 1 come back trimmed, " CAT " as "CAT".
    EXPECT_EQ(after->category, QStringLiteral("CAT"));
    EXPECT_EQ(after->freeField1, QStringLiteral("l1"));
    EXPECT_EQ(after->vatCode, QStringLiteral("10"));
    EXPECT_EQ(after->priceList[50], 150);
    EXPECT_EQ(after->secondLineFlag, 1.0);
    // Fields 1, 8 to 29, 31, 32, 35, 39 to 42 as they were.
    const QStringList was = FieldTexts(before), is = FieldTexts(*after);
    for (int n : {1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 35,
                  39, 40, 41, 42})
        EXPECT_EQ(is[n - 1], was[n - 1]) << "field " << n;
}

// The window's copy is taken before another posting adds 5 to the loaded, stock and available
// quantities. ChangeArticleFields reads the stored record again and takes only the edited fields
// from the copy, so the posted quantities survive the save.
TEST_F(Articles, aChangeReadsTheArticleAgainSoAPostingMeanwhileStays) {
    Put(WithProgressives(QStringLiteral("C1")));
    ArticleRecord shown = *Get(QStringLiteral("C1"));
    // Another workstation posts a load after the window loaded the article.
    ArticleRecord posted = shown;
    posted.loadedQuantity += 5;
    posted.stockQuantity += 5;
    posted.availableQuantity += 5;
    Put(posted);
    shown.description = QStringLiteral("Cambiata");
    ASSERT_EQ(warehouse::ChangeArticleFields(QStringLiteral("C1"), shown), ArticleOutcome::Saved);
    const ArticleRecord after = *Get(QStringLiteral("C1"));
    EXPECT_EQ(after.description, QStringLiteral("Cambiata"));
    EXPECT_EQ(after.loadedQuantity, posted.loadedQuantity);
    EXPECT_EQ(after.stockQuantity, posted.stockQuantity);
}

// The article is removed after the window loaded it. The change must end in NotFound rather than
// write the window's copy back as a new record.
TEST_F(Articles, anArticleDeletedMeanwhileIsToldAndNeverRecreated) {
    Put(WithProgressives(QStringLiteral("C1")));
    ArticleRecord shown = *Get(QStringLiteral("C1"));
    Remove(QStringLiteral("C1"));
    // The archive error opens one message window, so one answer is queued.
    data.responder.answer(1);
    EXPECT_EQ(warehouse::ChangeArticleFields(QStringLiteral("C1"), shown), ArticleOutcome::NotFound);
    ASSERT_EQ(data.responder.messages().size(), 1u);  // the archive error, with its status
    // The message text carries the archive status. Messages are read directly here and then
    // cleared, because said() is not called in this test.
    EXPECT_TRUE(data.responder.messages().front().text.contains(QStringLiteral("1169")));
    data.responder.clear();
    EXPECT_TRUE(All().empty());
}

// Three stored articles: A owns barcode "111" and supplier code "SA", while B and C share barcode
// "222".
TEST_F(Articles, theCodesOfAChangeMustBeNoOtherArticles) {
    ArticleRecord a = Empty(QStringLiteral("A"));
    a.barcode = QStringLiteral("111");
    a.supplierArticleCode = QStringLiteral("SA");
    ArticleRecord b = Empty(QStringLiteral("B"));
    b.barcode = QStringLiteral("222");
    ArticleRecord c = Empty(QStringLiteral("C"));
    c.barcode = QStringLiteral("222");  // shared, as an older version could leave it
    Put(a);
    Put(b);
    Put(c);
    struct Case {
        const char* what;
        QString code, barcode, supplier, vat;
        ArticleOutcome outcome;
        QString message;
    } cases[] = {
        {"its own barcode", QStringLiteral("A"), QStringLiteral("111"), QStringLiteral("SA"), QStringLiteral("22"),
         ArticleOutcome::Saved, {}},
        {"a barcode of another", QStringLiteral("A"), QStringLiteral("222"), {}, QStringLiteral("22"),
         ArticleOutcome::BarcodeTaken, QStringLiteral("Codice a barre già registrato")},
        // Shared by B and C: refused whichever comes first in the index.
        {"shared, first", QStringLiteral("B"), QStringLiteral("222"), {}, QStringLiteral("22"),
         ArticleOutcome::BarcodeTaken, QStringLiteral("Codice a barre già registrato")},
        {"shared, second", QStringLiteral("C"), QStringLiteral("222"), {}, QStringLiteral("22"),
         ArticleOutcome::BarcodeTaken, QStringLiteral("Codice a barre già registrato")},
        {"a supplier code of another", QStringLiteral("B"), QStringLiteral("333"), QStringLiteral("SA"),
         QStringLiteral("22"), ArticleOutcome::SupplierCodeTaken, QStringLiteral("Codice fornitore già registrato")},
        {"no VAT code", QStringLiteral("B"), QStringLiteral("333"), {}, {}, ArticleOutcome::VatCodeMissing,
         QStringLiteral("Non è stato inserita il codice iva")},
        {"EAN-13 with a wrong check digit", QStringLiteral("B"), QStringLiteral("8001234567895"), {},
         QStringLiteral("22"), ArticleOutcome::BarcodeInvalid, QStringLiteral("Codice a barre non valido")},
        {"a VAT code the table does not hold", QStringLiteral("B"), QStringLiteral("333"), {}, QStringLiteral("99"),
         ArticleOutcome::VatCodeUnknown, QStringLiteral("Codice iva non valido")},
    };
    // The first case keeps A's own barcode and supplier code, so a match on the article being
    // changed is not a conflict. The two shared cases show that neither B nor C may keep "222"
    // while the other holds it.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case edits a fresh copy of the stored article, so only the barcode, supplier code
        // and VAT code differ from what is stored.
        ArticleRecord e = *Get(k.code);
        e.barcode = k.barcode;
        e.supplierArticleCode = k.supplier;
        e.vatCode = k.vat;
        // The snapshot is taken before the call, to prove that a refusal writes nothing back.
        const QStringList before = FieldTexts(*Get(k.code));
        if (!k.message.isEmpty()) data.responder.answer(1);
        EXPECT_EQ(warehouse::ChangeArticleFields(k.code, e), k.outcome);
        EXPECT_EQ(said(), k.message.isEmpty() ? QStringList()
                                              : QStringList{QStringLiteral("Errore|") + k.message + QStringLiteral("|48")});
        EXPECT_EQ(beeps(), k.message.isEmpty() ? 0 : 2);
        if (k.outcome != ArticleOutcome::Saved) {
            EXPECT_EQ(FieldTexts(*Get(k.code)), before);
        }
    }
    // No article loaded: a beep only.
    EXPECT_EQ(warehouse::ChangeArticleFields(QStringLiteral(" "), {}), ArticleOutcome::CodeMissing);
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(said().isEmpty());
}

TEST_F(Articles, anArticleIsDeletedOnlyWhenItsEightQuantitiesAreZero) {
    using Field = double ArticleRecord::*;
    // Pointers to the eight quantity members, so one loop sets each in turn on its own otherwise
    // empty article.
    const Field quantities[] = {&ArticleRecord::initialQuantity,        &ArticleRecord::loadedQuantity,
                                &ArticleRecord::customerReturnQuantity, &ArticleRecord::unloadedQuantity,
                                &ArticleRecord::supplierReturnQuantity, &ArticleRecord::stockQuantity,
                                &ArticleRecord::committedQuantity,      &ArticleRecord::orderedQuantity};
    int i = 0;
    for (Field q : quantities) {
        // Both a positive and a negative value keep the article, so any nonzero quantity blocks
        // the deletion; the loop builds sixteen articles, Q0 to Q15.
        for (double v : {1.0, -0.5}) {
            SCOPED_TRACE(i);
            // The post-increment gives each article its own code and trace number.
            ArticleRecord a = Empty(QStringLiteral("Q%1").arg(i++));
            a.*q = v;
            Put(a);
            data.responder.answer(1);
            EXPECT_EQ(warehouse::DeleteArticle(a.articleCode), ArticleOutcome::NotEmpty);
            EXPECT_EQ(said(), QStringList{QStringLiteral("Attenzione|L'articolo non può essere annullato|48")});
            EXPECT_EQ(beeps(), 2);
            EXPECT_TRUE(Get(a.articleCode));
        }
    }
    // No refusal wrote a deletion line to the error log.
    EXPECT_FALSE(data.errorLog().contains(QStringLiteral("Cancellato")));

    // Values do not keep an article.
    ArticleRecord valued = Empty(QStringLiteral("V1"));
    valued.loadedValue = 10;
    valued.unloadedValue = 5;
    valued.customerReturnValue = 1;
    valued.supplierReturnValue = 2;
    valued.initialValue = 3;
    Put(valued);
    // All five values are nonzero but the eight quantities are zero, so the deletion goes through
    // with no beep and one log line naming the code.
    EXPECT_EQ(warehouse::DeleteArticle(QStringLiteral("V1")), ArticleOutcome::Saved);
    EXPECT_FALSE(Get(QStringLiteral("V1")));
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(data.errorLog().count(QStringLiteral("Cancellato articolo magazzino V1")), 1);

    // A code nobody has: a beep, nothing logged.
    EXPECT_EQ(warehouse::DeleteArticle(QStringLiteral("NESSUNO")), ArticleOutcome::NotFound);
    EXPECT_EQ(beeps(), 1);
    EXPECT_TRUE(said().isEmpty());
    // Nothing is logged for the missing code.
    EXPECT_FALSE(data.errorLog().contains(QStringLiteral("NESSUNO")));
}

// DescribeArticle fills in the description of a stored article; the kit's empty record reads
// "Vuoto E1". A posting then sets loaded and stock to 2, and DeleteArticle, reading the record
// again, refuses it.
TEST_F(Articles, aPostingBetweenTheLookAndTheDeleteIsSeen) {
    Put(Empty(QStringLiteral("E1")));
    QString description;
    ASSERT_TRUE(warehouse::DescribeArticle(QStringLiteral("E1"), description));
    EXPECT_EQ(description, QStringLiteral("Vuoto E1"));
    ArticleRecord posted = *Get(QStringLiteral("E1"));
    posted.loadedQuantity = 2;
    posted.stockQuantity = 2;
    Put(posted);
    data.responder.answer(1);
    EXPECT_EQ(warehouse::DeleteArticle(QStringLiteral("E1")), ArticleOutcome::NotEmpty);
    // Discards the refusal message so the fixture's responder starts clean.
    said();
    EXPECT_TRUE(Get(QStringLiteral("E1")));
}

// Four files go into the picture folder, one of them not a picture. A subfolder and a file beside
// the folder are also made.
TEST_F(Articles, aPictureIsABareFileNameInsideItsFolderFoundInAnyCase) {
    MakePicture(QStringLiteral("vite.JPG"));
    MakePicture(QStringLiteral("dado.gif"));
    MakePicture(QStringLiteral("nota.txt"));
    MakePicture(QStringLiteral("logo.BMP"));
    QDir(G.DataPath).mkpath(QStringLiteral("ImmaginiArticoli/sotto"));
    // A file beside the folder, which no picture name may reach.
    QFile outside(QDir(G.DataPath).filePath(QStringLiteral("fuori.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    // The listing holds only the .jpg, .gif and .bmp files, whatever the case of their extension,
    // in name order. It leaves out both nota.txt and the subfolder.
    EXPECT_EQ(warehouse::ArticlePictureNames(G.DataPath),
              (QStringList{QStringLiteral("dado.gif"), QStringLiteral("logo.BMP"), QStringLiteral("vite.JPG")}));
    // The expected paths are the folder, a slash and the file's name as stored on disk.
    const QString folder = warehouse::ArticlePictureFolder(G.DataPath) + QLatin1Char('/');
    struct Case {
        QString name, found;
    } cases[] = {
        {QStringLiteral("vite.JPG"), folder + QStringLiteral("vite.JPG")},
        {QStringLiteral("VITE.jpg"), folder + QStringLiteral("vite.JPG")},
        {QStringLiteral("Dado.GIF"), folder + QStringLiteral("dado.gif")},
        {QString(), {}},
        {QStringLiteral("manca.jpg"), {}},
        {QStringLiteral("../fuori.jpg"), {}},
        {QStringLiteral("..\\fuori.jpg"), {}},
        {QStringLiteral(".."), {}},
        {QStringLiteral("sotto/vite.JPG"), {}},
        {QStringLiteral("sotto\\vite.JPG"), {}},
        {folder + QStringLiteral("vite.JPG"), {}},
        {QStringLiteral("/etc/hostname"), {}},
        {QStringLiteral("C:vite.JPG"), {}},
        {QStringLiteral("C:\\fuori.jpg"), {}},
        {QStringLiteral("sotto"), {}},
    };
    // A name matches whatever its case and comes back with the stored spelling, so "VITE.jpg"
    // gives the path to vite.JPG. Every refused name gives an empty string: an empty or missing
    // name, one with a slash or backslash, "..", a drive prefix, an absolute path (even one into
    // the folder itself) and the subfolder's own name.
    for (const Case& c : cases) EXPECT_EQ(warehouse::ArticlePicturePath(G.DataPath, c.name), c.found) << qPrintable(c.name);
}

// With the folder removed, the listing is empty and no name resolves to a path.
TEST_F(Articles, noPictureFolderListsNothing) {
    QDir(warehouse::ArticlePictureFolder(G.DataPath)).removeRecursively();
    EXPECT_TRUE(warehouse::ArticlePictureNames(G.DataPath).isEmpty());
    EXPECT_TRUE(warehouse::ArticlePicturePath(G.DataPath, QStringLiteral("a.jpg")).isEmpty());
}

}  // namespace articlestest
