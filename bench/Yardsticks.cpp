/*
 * Starts a child process with its own arguments, environment and output file, waits for it, and
 * returns its wall time, peak memory and exit code. When the folder cannot be entered or the spawn
 * fails, the run keeps its defaults: zero seconds and exit code -1.
 */
#include "Yardsticks.h"

#include <QByteArray>
#include <QDir>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

ProcessRun RunProcess(const QString& program, const QStringList& arguments, const QString& folder,
                      const QStringList& environment, const QString& output) {
    // Owns the bytes that argv points into, so it must stay unchanged until the spawn. The
    // pointers are taken in a second loop, once every argument is stored.
    std::vector<QByteArray> storage;
    storage.push_back(program.toLocal8Bit());
    for (const QString& argument : arguments) storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : storage) argv.push_back(bytes.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envStorage;
    for (char** e = environ; *e; ++e) envStorage.emplace_back(*e);
    for (const QString& entry : environment) envStorage.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& bytes : envStorage) envp.push_back(bytes.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray outputPath = output.isEmpty() ? QByteArray("/dev/null") : output.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const QByteArray cwd = folder.toLocal8Bit();
    // The child inherits the current directory: enter the folder around the spawn.
    const QByteArray previous = QDir::currentPath().toLocal8Bit();
    ProcessRun run;
    if (chdir(cwd.constData()) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // Looks the program up on PATH when its name has no slash, and returns an error number instead
    // of setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (chdir(previous.constData()) != 0) return run;
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would mix in earlier children.
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    // A child ended by a signal has no exit status and is given -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
