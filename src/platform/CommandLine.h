#pragma once
// The command-line manners the game and its tools share, as people expect of
// a program on their system: --help prints the usage and a short text on
// standard output, --version the name and version, both exit 0 before the
// program does anything else; an option the program does not know is named
// on standard error with the usage, and the program exits 2. "--" ends the
// options: what follows it is a file, whatever it looks like.
#include <QStringList>
#include <cstdio>
#include <optional>

namespace velin::CommandLine {

struct Program {
    const char* name;          // "velin-check"
    const char* version;       // "4.40"
    const char* usage;         // the synopsis after the name
    const char* description;   // what --help prints after the usage line
    QStringList flags = {};    // the program's options that take no value
    QStringList valued = {};   // its options that take the next argument
    bool refuseUnknown = true; // false leaves other options to the toolkit
};

inline void PrintUsage(const Program& program, std::FILE* to)
{
    std::fprintf(to, "usage: %s %s\n", program.name, program.usage);
}

// A usage error: says what is wrong, when `why` is given, and the usage on
// standard error; returns the exit status, 2.
inline int UsageError(const Program& program, const char* why = nullptr)
{
    if (why)
        std::fprintf(stderr, "%s: %s\n", program.name, why);
    PrintUsage(program, stderr);
    return 2;
}

// The exit status when `arguments` (without the program's own name) ask for
// the help or the version or hold an unknown option, having printed the
// answer; nothing when the program should go on with them.
inline std::optional<int> Answer(const QStringList& arguments, const Program& program)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            break;
        if (program.valued.contains(argument)) {
            ++i;
        } else if (argument == u"--help") {
            PrintUsage(program, stdout);
            std::fprintf(stdout, "\n%s", program.description);
            return 0;
        } else if (argument == u"--version") {
            std::fprintf(stdout, "%s %s\n", program.name, program.version);
            return 0;
        } else if (program.refuseUnknown && argument.startsWith(u'-') && argument != u"-" &&
                   !program.flags.contains(argument)) {
            std::fprintf(stderr, "%s: unknown option %s\n", program.name, qPrintable(argument));
            PrintUsage(program, stderr);
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace velin::CommandLine
