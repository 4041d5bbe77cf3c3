/*
 * Prints, over three rounds, how long a frame takes to start, to take a click on button 3, and to
 * tear down.
 */
#include "tests/support/Adapter.h"
#include <QtTest>
#include <QElapsedTimer>
class Shot : public QObject { Q_OBJECT
private slots:
 void timing() {
   for (int i=0;i<3;++i){
   QElapsedTimer t; t.start();
   {
   testsupport::TestData data(true);
   testsupport::FrameAdapter frame(data);
   frame.registerStandIn("SCELTA", windows::Modality::Modeless);
   qint64 b=t.elapsed();
   frame.start();
   qint64 c=t.elapsed();
   frame.clickButton(3);
   qDebug() << "start" << c-b << "click" << t.elapsed()-c;
   // Restarting here makes the "teardown" time cover only the scope's destruction.
   t.restart();
   }
   qDebug() << "teardown" << t.elapsed();
   }
 }
};
QTEST_MAIN(Shot)
#include "qtest_zzshot.moc"
