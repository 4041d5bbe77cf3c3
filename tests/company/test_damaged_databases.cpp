// A damaged database, of a year or of a company: the operator is told which
// archive could not be opened, as for any archive error, the error log has
// the entry, a damaged year stays in the choice's list, and the file is
// never written, whatever the program does next.

#include "shared/Counters.h"
#include "shared/Messages.h"
#include "tests/company/CompanyTestKit.h"

#include <QFileInfo>

using namespace companytest;

namespace {

const QString kCr(QChar(13));

QString fourLines(int status, const char* archive, int position) {
    return QStringLiteral("Errore:  %1%2Operazione: apertura file%2Archivio: %3%2Posizione:  %4")
        .arg(status)
        .arg(kCr, QLatin1String(archive))
        .arg(position);
}

std::string joined(const QStringList& texts) { return texts.join(QStringLiteral(" / ")).toStdString(); }

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The ways a database is found damaged.
struct Damage {
    const char* name;
    void (*apply)(const QString& file);
};
const Damage kDamages[] = {
    {"garbage",
     [](const QString& file) {
         QFile f(file);
         const qint64 size = QFileInfo(file).size();
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         QByteArray junk;
         for (qint64 i = 0; i < size; ++i) junk += char('A' + i % 23);
         f.write(junk);
     }},
    {"cut short",
     [](const QString& file) {
         QFile f(file);
         ASSERT_TRUE(f.resize(1500));
     }},
};

// A company "Rossi S.r.l." (AD) with the years 2024 and 2025.
struct TwoYears : Installation {
    QString code;
    TwoYears() {
        code = NewCompany(QStringLiteral("Rossi S.r.l."));
        CreateCatalogueArchive(QStringLiteral("ct"), YearName(QStringLiteral("2025"), code, QStringLiteral("ct")));
        vmx::commitAll();
    }
};

}  // namespace

// A damaged year database: each pick of the company tells it and logs it,
// the year stays listed, "OK" on it tells it before refusing, and its bytes
// stay as they were.
TEST(DamagedDatabases, ADamagedYearIsToldLoggedAndStaysListed) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TwoYears inst;
        const QString file = inst.path(QStringLiteral("2025AD.tdb"));
        d.apply(file);
        const QByteArray before = bytesOf(file);
        for (int i = 0; i < 2; ++i) inst.data.responder.answer(AnswerOk);
        EXPECT_EQ(company::ListCompanyYears(QStringLiteral("Rossi S.r.l.")),
                  (QStringList{QStringLiteral("2024"), QStringLiteral("2025")}));
        EXPECT_EQ(joined(inst.data.responder.texts()), joined(QStringList{QStringLiteral("ERRORE DISCO"), fourLines(14, "ct", 1304)}));
        EXPECT_TRUE(inst.data.errorLog().contains(QStringLiteral("Errore:  14 Operazione: apertura file Archivio: ct "
                                                                 "Posizione:  1304")))
            << inst.data.errorLog().toStdString();

        inst.data.responder.clear();
        for (int i = 0; i < 3; ++i) inst.data.responder.answer(AnswerOk);
        EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2025")), company::ChoiceOutcome::Refused);
        EXPECT_EQ(joined(inst.data.responder.texts()), joined(QStringList{QStringLiteral("ERRORE DISCO"), fourLines(14, "ct", 1304),
                                                            QStringLiteral("Archivi azienda non aperti")}));
        EXPECT_TRUE(G.FiscalYear.isEmpty());
        // The other year still opens (with the warning of a chart without the
        // revenue account).
        inst.data.responder.answer(AnswerOk);
        EXPECT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
        CloseMainArchives();
        EXPECT_TRUE(bytesOf(file) == before) << "the damaged database was written";
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    }
}

// A damaged company database: the first read of an archive of it names the
// archive in the message and the log, nothing is made over it, and its bytes
// stay as they were.
TEST(DamagedDatabases, ADamagedCompanyDatabaseIsToldAndLoggedAndNeverWritten) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        TwoYears inst;
        inst.data.responder.answer(AnswerOk);
        ASSERT_EQ(Choose(QStringLiteral("Rossi S.r.l."), QStringLiteral("2024")), company::ChoiceOutcome::Opened);
        inst.data.responder.clear();
        vmx::commitAll();
        const QString file = inst.path(QStringLiteral("AD.tdb"));
        d.apply(file);
        const QByteArray before = bytesOf(file);
        for (int i = 0; i < 2; ++i) inst.data.responder.answer(AnswerOk);
        SalesOfferRecord offer;
        EXPECT_EQ(ReadSalesOffer(offer), vmx::DiskError);
        EXPECT_EQ(inst.data.responder.texts(),
                  (QStringList{QStringLiteral("ERRORE DISCO"), fourLines(14, "offerta vendita", 1318)}));
        EXPECT_TRUE(inst.data.errorLog().contains(QStringLiteral("Errore:  14 Operazione: apertura file Archivio: offerta "
                                                                 "vendita Posizione:  1318")))
            << inst.data.errorLog().toStdString();
        CloseMainArchives();
        EXPECT_TRUE(bytesOf(file) == before) << "the damaged database was written";
    }
}
