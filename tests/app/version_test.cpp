// One version everywhere: the program, ordano-cli, the window's label and
// the manual all say the version of the top CMakeLists.txt.
#include "ordano_settings.h"
#include "tform1.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace ordano {
namespace {

// What a program prints for --version, without the line end.
QString versionLine(const QString& program) {
    QProcess run;
    run.start(program, {"--version"});
    if (!run.waitForFinished(20000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    EXPECT_EQ(run.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

TEST(version, bothProgramsSayTheProjectVersion) {
    const QString version = QString::fromUtf8(settings::version);
    EXPECT_EQ(version, "2.0");
    EXPECT_EQ(versionLine(ORDANO_PROGRAM), "ordano " + version);
    EXPECT_EQ(versionLine(ORDANO_CLI_PROGRAM), "ordano-cli " + version);
}

TEST(version, theWindowsLabelNamesTheSameVersion) {
    TForm1 form;
    // The label keeps its own text; the version follows it.
    EXPECT_EQ(form.Label2->text(), "software V2.0");
    EXPECT_EQ(form.Label2->text(), "software V" + QString::fromUtf8(settings::version));
}

TEST(version, theManualDescribesThisVersion) {
    QFile manual(QString::fromUtf8(settings::sourceManual));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(manual.readAll());
    const QString version = QString::fromUtf8(settings::version);
    // Every "Ordano N.N" and "ordano N.N" of the manual, the --version
    // example among them, names this one.
    const QRegularExpression named("\\b[Oo]rdano(?:-cli)? (\\d+\\.\\d+(?:\\.\\d+)?)\\b");
    int seen = 0;
    for (auto it = named.globalMatch(text); it.hasNext(); ++seen) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_EQ(m.captured(1), version) << m.captured(0).toStdString();
    }
    EXPECT_GE(seen, 3);
}

} // namespace
} // namespace ordano
