#include "common/TestSupport.h"
#include "platform/Shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(Shell, RequestsGoThroughTheReplaceableHandler) {
    RecordingShell shell;
    shell.Result = SE_ERR_FNF;
    ShellRequest request;
    request.Target = "setup.exe";
    request.Parameters = "/quiet";
    EXPECT_EQ(ShellExecute(request), SE_ERR_FNF);
    ASSERT_EQ(shell.Requests.size(), 1u);
    EXPECT_EQ(shell.Requests[0].Target, "setup.exe");
    EXPECT_EQ(shell.Requests[0].Parameters, "/quiet");
}

TEST(Shell, MissingTargetIsFileNotFound) {
    ShellRequest request;
    request.Target = "/nonexistent/folder/setup.exe";
    EXPECT_EQ(DesktopShellOpen(request), SE_ERR_FNF);
}

TEST(Shell, ProgramStartsWithArgumentListInItsFolderAndNoShellReadsTheParameters) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath("setup.sh");
    const QString output = dir.filePath("out.txt");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > out.txt\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ShellRequest request;
    request.Target = program;
    request.Parameters = "\"two words\" ;touch${IFS}pwned $(id)";
    request.Folder = dir.path();
    EXPECT_GT(DesktopShellOpen(request), 32);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output); }, 10000));
    QTest::qWait(200);
    QFile result(output);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(result.readAll());
    EXPECT_EQ(text, dir.path() + "\n[two words]\n[;touch${IFS}pwned]\n[$(id)]\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

TEST(Shell, AddressesAreWebAndMailAddressesNeverFiles) {
    const std::pair<QString, bool> cases[] = {
        {"http://www.lumora.hr", true},    {"https://lumora.hr/a?b=c", true},
        {"www.lumora.hr", true},           {"WWW.LUMORA.HR", true},
        {"mailto:info@lumora.hr", true},   {"ftp://ftp.lumora.hr/pub", true},
        {"setup.exe", false},              {"install\\setup.exe", false},
        {"C:\\install\\setup.exe", false}, {"..\\..\\bin\\true", false},
        {"file:///bin/true", false},       {"FILE:/bin/true", false},
        {"", false},
    };
    for (const auto& [target, address] : cases) EXPECT_EQ(IsAddress(target), address) << target.toStdString();
}
