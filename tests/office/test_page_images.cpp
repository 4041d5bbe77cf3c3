// The page images: the file names both windows use, the acquisition's page
// state, the viewer's page count, and the writing and turning of a page.

#include "office/PageImages.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

using office::PageAcquisition;

// Checks the page-image support. It covers file names built from folder, year, code, side,
// document number and page; the folder shown for acquisition; the order in which a document's
// fields are checked; the PageAcquisition state that decides what follows each stored page; the
// count of page files a viewer finds; and the writing and turning of a page image. The PageFiles
// fixture gives each test an empty temporary folder and a prefix for sale document 45, where touch
// drops one-byte files. The writing tests use the 60 by 40 image from Made, red on the left and
// blue on the right.
TEST(PageImageNames, EachSidePageAndFormat) {
    struct Case {
        int side;
        qint32 number;
        int total;
        int page;
        double format;
        const char* name;
    };
    // A one-page document gets suffix 0, and a longer one gets its page number. Numbers are padded
    // to six digits (99999 gives 099999). A marks a purchase and V a sale. Formats 1, 2 and 3 give
    // .jpg, .bmp and .tif, and any other value gives no extension.
    const Case cases[] = {
        {office::PurchaseSide, 123, 1, 1, 1, "/img/2024AB-A-000123-0.jpg"},
        {office::SaleSide, 45, 3, 1, 1, "/img/2024AB-V-000045-1.jpg"},
        {office::SaleSide, 45, 3, 2, 1, "/img/2024AB-V-000045-2.jpg"},
        {office::SaleSide, 45, 3, 3, 1, "/img/2024AB-V-000045-3.jpg"},
        {office::PurchaseSide, 7, 12, 10, 2, "/img/2024AB-A-000007-10.bmp"},
        {office::SaleSide, 99999, 99, 99, 3, "/img/2024AB-V-099999-99.tif"},
        {office::PurchaseSide, 1, 1, 1, 3, "/img/2024AB-A-000001-0.tif"},
        // Parameters never saved: no extension (and nothing is written).
        {office::PurchaseSide, 1, 1, 1, 0, "/img/2024AB-A-000001-0"},
        {office::PurchaseSide, 1, 1, 1, 4, "/img/2024AB-A-000001-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(office::PageImageFileName(QStringLiteral("/img"), QStringLiteral("2024"), QStringLiteral("AB"), c.side,
                                            0, c.number, c.total, c.page, c.format),
                  QString::fromUtf8(c.name));
    }
    // The prefix is the file name up to the page suffix, so a viewer only has to append the page
    // and the extension, as PageFile does.
    EXPECT_EQ(office::PageImagePrefix(QStringLiteral("C:/Immagini"), QStringLiteral("2026"), QStringLiteral("XY"),
                                      office::SaleSide, 0, 12),
              QStringLiteral("C:/Immagini/2026XY-V-000012-"));
    EXPECT_EQ(office::PageImageExtension(1), QStringLiteral(".jpg"));
    EXPECT_EQ(office::PageImageExtension(2), QStringLiteral(".bmp"));
    EXPECT_EQ(office::PageImageExtension(3), QStringLiteral(".tif"));
    // Only the whole values 1 to 3 map to an extension, so 1.5 gives none.
    EXPECT_TRUE(office::PageImageExtension(1.5).isEmpty());
}

TEST(PageImageNames, TheAcquisitionFolderTakesTheDataDrive) {
    struct Case {
        const char* folder;
        const char* data;
        const char* program;
        const char* shown;
    };
    // When the folder, data and program paths all begin with a drive, a folder longer than three
    // characters can take the data path's drive: C:/Immagini becomes Z:/Immagini, while C:/ stays
    // as it is. The folder also stays when data and program name one drive in different case, and
    // whenever any of the three paths has no drive.
    const Case cases[] = {
        {"C:/Immagini", "Z:/Tavro/", "C:/Programmi/Tavro", "Z:/Immagini"},
        {"C:/Immagini", "C:/Tavro/", "C:/Programmi/Tavro", "C:/Immagini"},
        {"c:/Immagini", "Z:/Tavro/", "z:/Tavro", "c:/Immagini"},  // the same drive, in other letters
        {"C:/", "Z:/Tavro/", "C:/Programmi/Tavro", "C:/"},        // three characters: unchanged
        {"C:/I", "Z:/Tavro/", "C:/Programmi/Tavro", "Z:/I"},
        // Paths without drives are taken as they are.
        {"/srv/immagini", "/home/ufficio/dati/", "/usr/lib/tavro", "/srv/immagini"},
        {"/srv/immagini", "Z:/Tavro/", "C:/Programmi/Tavro", "/srv/immagini"},
        {"C:/Immagini", "/home/dati/", "C:/Programmi", "C:/Immagini"},
        {"C:/Immagini", "Z:/Tavro/", "/usr/lib/tavro", "C:/Immagini"},
        {"", "Z:/Tavro/", "C:/Programmi/Tavro", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.data + " " + c.program);
        EXPECT_EQ(office::AcquisitionFolder(QString::fromUtf8(c.folder), QString::fromUtf8(c.data),
                                            QString::fromUtf8(c.program)),
                  QString::fromUtf8(c.shown));
    }
}

TEST(PageImageNames, TheDocumentChecksInOrder) {
    struct Case {
        const char* folder;
        int side;
        qint32 number;
        const char* message;
    };
    // The folder is checked before the number, so an empty folder is reported even with number 0.
    // A zero number names the invoice for a sale and the protocol for a purchase. An empty string
    // means every field is filled in.
    const Case cases[] = {
        {"", office::SaleSide, 0, "Non è stato indicato il percorso"},
        {"/img", office::SaleSide, 0, "Non è stato inserito il numero della fattura"},
        {"/img", office::PurchaseSide, 0, "Non è stato inserito il numero del protocollo"},
        {"/img", office::PurchaseSide, 5, ""},
        {"/img", office::SaleSide, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(office::DocumentFieldsMessage(QString::fromUtf8(c.folder), c.side, c.number), QString::fromUtf8(c.message));
}

TEST(PageAcquisitionState, PagesAdvanceResetAndClose) {
    PageAcquisition one;
    // A new acquisition has one page with current 1, and its piece is 0, the same suffix a
    // one-page file name gets.
    EXPECT_EQ(one.pagePiece(), 0);
    // With one page, storing without the flag resets and storing with it closes.
    EXPECT_EQ(one.stored(false), PageAcquisition::AfterStore::Reset);
    EXPECT_EQ(one.current(), 1);
    EXPECT_EQ(one.stored(true), PageAcquisition::AfterStore::Close);

    PageAcquisition three;
    three.setTotal(3);
    // With more than one page, the piece is the current page number.
    EXPECT_EQ(three.pagePiece(), 1);
    EXPECT_EQ(three.stored(true), PageAcquisition::AfterStore::NextPage);
    EXPECT_EQ(three.current(), 2);
    EXPECT_EQ(three.pagePiece(), 2);
    EXPECT_EQ(three.stored(false), PageAcquisition::AfterStore::NextPage);
    EXPECT_EQ(three.pagePiece(), 3);
    // Storing the last of three pages resets to one page at page 1.
    EXPECT_EQ(three.stored(false), PageAcquisition::AfterStore::Reset);
    EXPECT_EQ(three.total(), 1);
    EXPECT_EQ(three.current(), 1);

    // The total lowered below the current page: nothing moves.
    PageAcquisition lowered;
    lowered.setTotal(4);
    lowered.stored(false);
    lowered.stored(false);
    lowered.setTotal(2);
    // Current page 3 is past the new total of 2. The piece still follows the current page, and
    // storing reports Same, leaving both page and total unchanged.
    EXPECT_EQ(lowered.pagePiece(), 3);
    EXPECT_EQ(lowered.stored(true), PageAcquisition::AfterStore::Same);
    EXPECT_EQ(lowered.current(), 3);
    EXPECT_EQ(lowered.total(), 2);
}

class PageFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Named as sale document 45, matching the names the naming test builds.
    QString prefix() const { return dir.path() + QStringLiteral("/2024AB-V-000045-"); }
    void touch(const QString& suffix) {
        QFile f(prefix() + suffix);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

TEST_F(PageFiles, TheViewerCountsThePagesPresent) {
    // An empty folder has no pages.
    EXPECT_EQ(office::FindDocumentPages(prefix(), QStringLiteral(".jpg")).count, 0);
    touch(QStringLiteral("1.jpg"));
    EXPECT_EQ(office::FindDocumentPages(prefix(), QStringLiteral(".jpg")).count, 1);
    EXPECT_EQ(office::FindDocumentPages(prefix(), QStringLiteral(".jpg")).first, prefix() + "1.jpg");
    touch(QStringLiteral("2.jpg"));
    touch(QStringLiteral("4.jpg"));
    touch(QStringLiteral("3.bmp"));  // another format is another file
    // Counting stops at the first gap: 1 and 2 count, 4 does not because 3.jpg is missing, and
    // 3.bmp belongs to the other format.
    EXPECT_EQ(office::FindDocumentPages(prefix(), QStringLiteral(".jpg")).count, 2);
    EXPECT_EQ(office::FindDocumentPages(prefix(), QStringLiteral(".bmp")).count, 0);
    // Both "-0" and "-1": one page, the "-0" file.
    touch(QStringLiteral("0.jpg"));
    const office::DocumentPages both = office::FindDocumentPages(prefix(), QStringLiteral(".jpg"));
    EXPECT_EQ(both.count, 1);
    // A -0 file wins over numbered pages: the document counts as one page, and first names the -0
    // file.
    EXPECT_EQ(both.first, prefix() + "0.jpg");
}

TEST_F(PageFiles, NinetyNinePagesAtMost) {
    for (int i = 1; i <= 100; ++i) touch(QString::number(i) + QStringLiteral(".tif"));
    const office::DocumentPages all = office::FindDocumentPages(prefix(), QStringLiteral(".tif"));
    // The hundredth file is ignored, and the count stops at 99.
    EXPECT_EQ(all.count, 99);
    EXPECT_EQ(all.first, prefix() + "1.tif");
    EXPECT_EQ(office::PageFile(prefix(), 7, QStringLiteral(".tif")), prefix() + "7.tif");
}

QImage Made() { return testsupport::RecordingPlatform::madePage(); }

TEST_F(PageFiles, APageIsWrittenIn24BitsInEachFormat) {
    struct Case {
        double format;
        const char* extension;
        QByteArray readerFormat;
    };
    // Each row pairs a format number with its extension and the format name QImageReader should
    // detect from the written content.
    const Case cases[] = {{1, ".jpg", "jpeg"}, {2, ".bmp", "bmp"}, {3, ".tif", "tiff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // Formats with no writer on this machine are skipped with a printed note instead of
        // failing.
        if (!office::CanWritePageFormat(c.format)) {
            // TIFF comes with Qt's image format plugins (qt6-image-formats-plugins).
            std::printf("skipped %s: this machine has no writer for it (qt6-image-formats-plugins)\n", c.extension);
            continue;
        }
        const QString file = prefix() + QStringLiteral("0") + QLatin1String(c.extension);
        ASSERT_TRUE(office::WritePageImage(Made(), file, c.format));
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), c.readerFormat);
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), QSize(60, 40));
        // Any depth of 24 or more passes, so a 32-bit read-back counts as 24.
        EXPECT_EQ(back.depth() >= 24 ? 24 : back.depth(), 24);
        EXPECT_GT(qRed(back.pixel(5, 5)), 200);
        EXPECT_GT(qBlue(back.pixel(55, 35)), 200);
        // Nothing left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Removed so the next format's check again finds a single file.
        QFile::remove(file);
    }
}

TEST_F(PageFiles, TiffPagesNeedTheImageFormatPlugins) {
    if (!office::CanWritePageFormat(3))
        GTEST_SKIP() << "no TIFF writer on this machine: qt6-image-formats-plugins is not installed";
    const QString file = prefix() + QStringLiteral("0.tif");
    ASSERT_TRUE(office::WritePageImage(Made(), file, 3));
    EXPECT_EQ(QImageReader(file).format(), QByteArray("tiff"));
}

TEST_F(PageFiles, AFailedWriteLeavesThePageAsItWas) {
    const QString file = prefix() + QStringLiteral("0.bmp");
    ASSERT_TRUE(office::WritePageImage(Made(), file, 2));
    // Keeps the bytes of the first good write, to compare after the failed ones.
    const QByteArray before = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(office::WritePageImage(QImage(), file, 2));  // nothing to write
    EXPECT_FALSE(office::WritePageImage(Made(), file, 0));    // no format
    // A folder that does not exist makes the write fail.
    EXPECT_FALSE(office::WritePageImage(Made(), dir.path() + QStringLiteral("/missing/x-0.bmp"), 2));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // None of the three failures changed the existing file or left another file beside it.
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(PageFiles, ALinkPlantedAtTheNameIsReplacedNotWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/precious.txt");
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("keep me");
    }
    const QString file = prefix() + QStringLiteral("0.bmp");
    // Before the write, the page name is made a symbolic link to a file in another folder.
    ASSERT_TRUE(QFile::link(target, file));
    ASSERT_TRUE(office::WritePageImage(Made(), file, 2));
    // After the write, the name holds a real image file instead of the link.
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(QImageReader(file).read().size(), QSize(60, 40));
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // The link's target keeps its original bytes.
    EXPECT_EQ(t.readAll(), QByteArray("keep me"));
}

TEST(PageTurn, AQuarterTurnGrowsToFit) {
    const QImage turned = office::QuarterTurn(Made());
    // A 60 by 40 page becomes 40 by 60, and the left half moving to the top makes this a clockwise
    // turn.
    ASSERT_EQ(turned.size(), QSize(40, 60));
    // The red left half comes to the top.
    EXPECT_EQ(turned.pixel(20, 5), qRgb(255, 0, 0));
    EXPECT_EQ(turned.pixel(20, 55), qRgb(0, 0, 255));
    // Four turns give the page back.
    QImage round = Made();
    for (int i = 0; i < 4; ++i) round = office::QuarterTurn(round);
    // Compared in RGB32 so that a change of pixel format across the turns does not count as a
    // difference.
    EXPECT_EQ(round.convertToFormat(QImage::Format_RGB32), Made().convertToFormat(QImage::Format_RGB32));
    // A null image stays null.
    EXPECT_TRUE(office::QuarterTurn(QImage()).isNull());
}

}  // namespace
