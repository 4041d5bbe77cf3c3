// A second workstation for the asset tests: marks (or unmarks) one year as
// depreciated across the register, beside the test.
//   assets_worker <data dir> <company> <year> <plan year> mark|unmark

#include "assets/Assets.h"
#include "shared/Catalogue.h"
#include "shared/State.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) return 1;
    G.DataPath = a[1];
    G.CompanyCode = a[2];
    G.FiscalYear = a[3];
    OpenCountersArchive();
    if (G.IsamStatus != 0) return 2;
    int written = 0;
    if (assets::MarkYear(a[4].toInt(), {}, a[5] == QLatin1String("mark"), &written) != assets::Outcome::Done) {
        std::fprintf(stderr, "the mark failed\n");
        return 3;
    }
    std::printf("%d\n", written);
    return 0;
}
