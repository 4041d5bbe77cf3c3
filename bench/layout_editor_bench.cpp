// The visual layout editor with 200 stored layouts: opening the window (its
// lists filled, the names listed) and loading a layout of 300 fields and 20
// columns by its name until the page is painted, offscreen.  The data is made
// once per run in a temporary folder.

#include "layouts/Type2Store.h"
#include "layouts/editors/REGVISUAL.h"
#include "shared/Installer.h"
#include "shared/State.h"

#include "BenchYear.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// With the big layout, the 199 layouts written in makeData make this count, which the open
// benchmark checks against the number of names listed.
constexpr int kLayouts = 200;
constexpr int kFields = 300;
const QString kBig = QStringLiteral("Fattura grande");

layouts::Type2Layout makeLayout(const QString& name, int fields, int columns) {
    layouts::Type2Layout l;
    l.name = name;
    l.header.centralRowCount = 20;
    l.header.centralColumnCount = qint16(columns);
    l.header.centralLeft = 1;
    l.header.centralTop = 10;
    l.header.centralBorders = QStringLiteral("Tutti");
    for (int i = 0; i < fields; ++i) {
        Type2LayoutField f;
        f.elementKind = 1;
        f.pagePart = 1;
        // Five fields a row, 4 apart across and 0.45 down; field 7, for example, sits at left 8.5
        // and top 0.95, so 300 fields fill 60 rows.
        f.left = 0.5 + (i % 5) * 4;
        f.top = 0.5 + (i / 5) * 0.45;
        f.width = 3.8;
        f.height = 0.4;
        f.fontName = QStringLiteral("Courier New");
        f.fontSize = QStringLiteral("8");
        f.alignment = QStringLiteral("Sinistra");
        f.borders = QStringLiteral("Nessuno");
        f.contentKind = 1;
        // Codes are padded to three digits and wrap after 200 fields: field 0 gets "[001]" and
        // field 250 gets "[051]".
        f.fieldCode = QStringLiteral("[%1]").arg(1 + i % 200, 3, 10, QLatin1Char('0'));
        l.elements.push_back(f);
    }
    for (int c = 0; c < columns; ++c) {
        Type2LayoutRow r;
        r.columnWidth = 0.95;
        r.fontName = QStringLiteral("Courier New");
        r.fontSize = QStringLiteral("8");
        r.contentKind = 1;
        r.fieldCode = QStringLiteral("[045]");
        l.columns.push_back(r);
    }
    return l;
}

void makeData(const QString& dir) {
    // Set before anything is written, since the installer is given the folder but the layout
    // writes below take none of their own.
    G.DataPath = dir;
    if (!InstallArchives(DefaultInstallDir(), dir).isEmpty()) benchyear::fatal("installation failed");
    // Starting at 1 writes 199 layouts, "Modulo 001" to "Modulo 199", leaving the last of the 200
    // for the big one.
    for (int i = 1; i < kLayouts; ++i)
        layouts::WriteType2Layout(makeLayout(QStringLiteral("Modulo %1").arg(i, 3, 10, QLatin1Char('0')), 20, 4));
    if (!layouts::WriteType2Layout(makeLayout(kBig, kFields, 20))) benchyear::fatal("the layout was not stored");
}

}  // namespace

int main(int argc, char** argv) {
    // Both variables must be in place before the QApplication below is built, since the platform
    // is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    // The folder is removed when dir goes out of scope, so the data lasts until main returns.
    QTemporaryDir dir;
    makeData(dir.path() + QLatin1Char('/'));

    benchmark::RegisterBenchmark("REGVISUAL_open/200_layouts", [](benchmark::State& st) {
        for (auto _ : st) {
            // A new window each iteration, so the time includes filling its lists.
            REGVISUAL w;
            w.show();
            w.ViewPort1->viewport()->repaint();
            if (w.Combo5->count() != kLayouts) st.SkipWithError("not every layout listed");
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("REGVISUAL_load_300_fields/200_layouts", [](benchmark::State& st) {
        // Built once outside the loop, so only the load and the repaint are timed.
        REGVISUAL w;
        w.show();
        int shown = 0;
        for (auto _ : st) {
            w.Combo5->setEditText(kBig);
            w.LoadType2Layout();
            w.ViewPort1->viewport()->repaint();
            // Reset each pass, so the check after the loop sees the last load's count alone.
            shown = 0;
            for (int i = 1; i <= kFields; ++i) shown += w.fieldLabelVisible(i);
        }
        if (shown != kFields) st.SkipWithError("not every field shown");
        st.counters["fields"] = shown;
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
