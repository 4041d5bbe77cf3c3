// Symbolic links planted in the data folder: a database that is a link, a
// dangling link where a new company's database or a lock file will be made,
// and working folders that are links.  Nothing is read from or written
// outside the data folder, and the operator is told.

#include "app/StartupLogic.h"
#include "shared/Counters.h"
#include "shared/Messages.h"
#include "shared/FixedNameFiles.h"
#include "tests/company/CompanyTestKit.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace companytest;

namespace {

const QString kCr(QChar(13));
const QString kLinkText = QStringLiteral(
    "Il file dell'archivio è un collegamento a un file che si trova altrove: per sicurezza il programma non lo apre e "
    "non lo crea. Sostituire il collegamento con il file dell'archivio nella cartella dei dati.");

QString fourLines(int status, const char* op, const char* archive, int position) {
    return QStringLiteral("Errore:  %1%2Operazione: %3%2Archivio: %4%2Posizione:  %5")
        .arg(status)
        .arg(kCr, QLatin1String(op), QLatin1String(archive))
        .arg(position);
}

std::string joined(const QStringList& texts) { return texts.join(QStringLiteral(" / ")).toStdString(); }

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A folder outside the data folder, and what it holds.
struct Outside {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
};

// Moves a database of the data folder out and leaves a link to it in its place.
void moveOutAndLink(const Installation& inst, const QString& name, const Outside& out) {
    ASSERT_TRUE(QFile::rename(inst.path(name), out.path(name)));
    ASSERT_TRUE(QFile::link(out.path(name), inst.path(name)));
}

}  // namespace

// A year database that is a link to one elsewhere: the pick of the company
// and its "OK" tell the operator and log it; the year stays listed; the file
// it points to is neither read into the program nor written.
TEST(StorageLinks, AYearDatabaseThatIsALinkIsRefusedAndTold) {
    Installation inst;
    const QString code = NewCompany(QStringLiteral("Rossi S.r.l."));
    vmx::commitAll();
    Outside out;
    moveOutAndLink(inst, QStringLiteral("2024AD.tdb"), out);
    const QByteArray before = bytesOf(out.path(QStringLiteral("2024AD.tdb")));
    const QDateTime modified = QFileInfo(out.path(QStringLiteral("2024AD.tdb"))).lastModified();

    for (int i = 0; i < 2; ++i) inst.data.responder.answer(AnswerOk);
    EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")), QStringList{QStringLiteral("2024")});
    EXPECT_EQ(joined(inst.data.responder.texts()), joined(QStringList{kLinkText, fourLines(110, "apertura file", "ct", 1304)}));
    EXPECT_TRUE(inst.data.errorLog().contains(QStringLiteral("Errore:  110 Operazione: apertura file Archivio: ct")));

    inst.data.responder.clear();
    for (int i = 0; i < 3; ++i) inst.data.responder.answer(AnswerOk);
    EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Refused);
    EXPECT_EQ(inst.data.responder.texts().last(), QStringLiteral("Archivi azienda non aperti"));
    CloseMainArchives();

    EXPECT_TRUE(bytesOf(out.path(QStringLiteral("2024AD.tdb"))) == before);
    EXPECT_EQ(QFileInfo(out.path(QStringLiteral("2024AD.tdb"))).lastModified(), modified);
    EXPECT_EQ(out.files(), QStringList{QStringLiteral("2024AD.tdb")}) << "a journal or lock file was made outside";
}

// A company database that is a link: the first read of its sales offer is
// refused and told, and nothing is made in it or over it.
TEST(StorageLinks, ACompanyDatabaseThatIsALinkIsRefusedAndTold) {
    Installation inst;
    NewCompany(QStringLiteral("Rossi S.r.l."));
    inst.data.responder.answer(AnswerOk);  // the chart has no revenue account
    ASSERT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
    inst.data.responder.clear();
    vmx::commitAll();
    Outside out;
    moveOutAndLink(inst, QStringLiteral("AD.tdb"), out);
    const QByteArray before = bytesOf(out.path(QStringLiteral("AD.tdb")));
    for (int i = 0; i < 2; ++i) inst.data.responder.answer(AnswerOk);
    SalesOfferRecord offer;
    EXPECT_EQ(ReadSalesOffer(offer), vmx::LinkRefused);
    EXPECT_EQ(joined(inst.data.responder.texts()), joined(QStringList{kLinkText, fourLines(110, "apertura file", "offerta vendita", 1318)}));
    CloseMainArchives();
    EXPECT_TRUE(bytesOf(out.path(QStringLiteral("AD.tdb"))) == before);
    EXPECT_EQ(out.files(), QStringList{QStringLiteral("AD.tdb")});
    EXPECT_TRUE(QFileInfo(inst.path(QStringLiteral("AD.tdb"))).isSymLink()) << "the link was replaced";
}

// Dangling links where the next new company's databases will be made: the
// creation fails with the operator told, nothing appears where the links
// point, and no company is registered.
TEST(StorageLinks, DanglingLinksWhereANewCompanyWillBeMadeAreNeverWrittenThrough) {
    Installation inst;
    Outside out;
    for (const char* name : {"AD.tdb", "2024AD.tdb"})
        ASSERT_TRUE(QFile::link(out.path(QLatin1String(name)), inst.path(QLatin1String(name))));
    for (int i = 0; i < 2; ++i) inst.data.responder.answer(AnswerOk);
    QString code;
    EXPECT_EQ(company::CreateCompany({QStringLiteral("Bianchi"), {}, {}, {}, QStringLiteral("2024")}, &code),
              company::NewCompanyOutcome::Failed);
    ASSERT_EQ(inst.data.responder.texts().size(), 2);
    EXPECT_EQ(inst.data.responder.texts()[0], kLinkText);
    EXPECT_TRUE(inst.data.responder.texts()[1].startsWith(QStringLiteral("Errore:  110")));
    EXPECT_TRUE(out.files().isEmpty()) << out.files().join(QLatin1Char(' ')).toStdString();
    CompanyRecord r;
    QString found;
    EXPECT_EQ(company::FindCompanyByName(QStringLiteral("Bianchi"), found, r), vmx::NotFound);
}

// A dangling link at the name of a lock file: the record lock is refused,
// and no file appears where the link points.
TEST(StorageLinks, ALockFileThatIsALinkIsRefused) {
    testsupport::TestData data;
    Outside out;
    const QString lockFile = vmx::databaseFile(ArchiveName(QStringLiteral("pc"))) + QStringLiteral(".lck");
    QFile::remove(lockFile);
    ASSERT_TRUE(QFile::link(out.path(QStringLiteral("pc.lck")), lockFile));
    vmx::Handle h = 0;
    ASSERT_EQ(vmx::VmxOpen(ArchiveName(QStringLiteral("pc")), 0, 3, h, QString()), vmx::Ok);
    EXPECT_EQ(vmx::VmxLock(h, QStringLiteral("00051")), vmx::LinkRefused);
    vmx::VmxClose(h);
    vmx::NamedLock named;
    EXPECT_EQ(named.tryLock(lockFile, QStringLiteral("prova")), vmx::LinkRefused);
    EXPECT_TRUE(out.files().isEmpty());
}

// Working folders that are links: the start tells the operator once, names
// them, and the files the program keeps there are not written; a folder
// reached through the data folder's own link is not one of them.
TEST(StorageLinks, WorkingFoldersThatAreLinksAreToldAndNeverWritten) {
    struct Case {
        QStringList linked;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("Temp")},
         "La cartella \"Temp\" della cartella dei dati è un collegamento a un'altra posizione: per sicurezza il programma "
         "non vi scrive alcun file. Sostituire il collegamento con una cartella vera e propria."},
        {{QStringLiteral("Temp"), QStringLiteral("Immagini")},
         "Le cartelle \"Temp\", \"Immagini\" della cartella dei dati sono collegamenti ad altre posizioni: per sicurezza "
         "il programma non vi scrive alcun file. Sostituire i collegamenti con cartelle vere e proprie."},
    };
    for (const Case& c : cases) {
        testsupport::TestData data(false);
        Outside out;
        for (const QString& f : c.linked) {
            QDir(data.dir() + f).removeRecursively();
            ASSERT_TRUE(QFile::link(out.dir.path(), data.dir() + f));
        }
        data.responder.answer(AnswerOk);
        app::CreateWorkFolders();
        EXPECT_EQ(data.responder.texts(), QStringList{QString::fromUtf8(c.message)});
        for (const QString& f : c.linked) {
            EXPECT_TRUE(QFileInfo(data.dir() + f).isSymLink());
            EXPECT_TRUE(LeavesDataFolder(data.dir() + f + QStringLiteral("/Foglio1.XLS")));
            EXPECT_FALSE(ReplaceFixedNameFile(data.dir() + f + QStringLiteral("/Foglio1.XLS"), QByteArray("foglio")));
            EXPECT_FALSE(AppendToFixedNameFile(data.dir() + f + QStringLiteral("/registro.txt"), QByteArray("riga")));
        }
        EXPECT_TRUE(out.files().isEmpty()) << out.files().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(LeavesDataFolder(data.dir() + QStringLiteral("www")));
        EXPECT_FALSE(LeavesDataFolder(data.dir() + QStringLiteral("Spesometro/file.txt")));
    }
    // The data folder reached through a link of the operator's: its own
    // working folders are written as usual.
    testsupport::TestData data(false);
    QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath(QStringLiteral("dati"));
    ASSERT_TRUE(QFile::link(QDir(data.dir()).absolutePath(), linked));
    G.DataPath = linked + QLatin1Char('/');
    app::CreateWorkFolders();
    EXPECT_TRUE(ReplaceFixedNameFile(G.DataPath + QStringLiteral("Temp/Foglio1.XLS"), QByteArray("foglio")));
    EXPECT_TRUE(QFileInfo::exists(data.dir() + QStringLiteral("Temp/Foglio1.XLS")));
}
