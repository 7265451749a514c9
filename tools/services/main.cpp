// The local services server, in the foreground until interrupted:
//     services [--port N] [--data DIR] [--fault PATH=KIND]...
// KIND is 500, garbage, huge, slow or 429 (see Server.h).
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/services/Server.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "services: " << why << "\nusage: services [--port N] [--data DIR] [--fault PATH=KIND]...\n"
              << "  KIND: 500, garbage, huge, slow or 429\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    services::ServerOptions options;
    // Stays -1 without --port, which makes Start use the sample data's port.
    int port = -1;
    std::vector<std::pair<std::string, services::Fault>> faults;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so this check comes before the name is looked at: a lone
        // unknown option is reported as needing a value.
        if (i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--port") {
            try {
                port = std::stoi(value);
            } catch (const std::exception&) {
                // stoi throws when there is no number or it does not fit an int; -2 then fails the
                // range check below and gets the same message.
                port = -2;
            }
            if (port < 0 || port > 65535) return Usage("--port needs a port number, not '" + value + "'");
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--fault") {
            // The first equals sign splits the value: "/api/remote_config=500" sets a server error
            // on that path.
            const size_t equals = value.find('=');
            const auto fault =
                equals == std::string::npos ? std::nullopt : services::FaultNamed(value.substr(equals + 1));
            if (!fault) return Usage("--fault needs PATH=KIND, not '" + value + "'");
            faults.emplace_back(value.substr(0, equals), *fault);
        } else {
            return Usage("unknown option '" + std::string(arg) + "'");
        }
    }
    // Taken by sigwait below, not by a handler: the server's threads inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocking must come before Start creates threads. Otherwise a signal could reach one of them
    // and end the process without an orderly Stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    services::Server server(options);
    // Set before Start, so that even the first request meets its fault.
    for (const auto& [path, fault] : faults)
        server.SetFault(path, fault);
    std::string error;
    if (!server.Start(port, error)) {
        std::cerr << "services: " << error << '\n';
        return 1;
    }
    // endl flushes, so a program reading this through a pipe sees the address before the wait
    // below.
    std::cout << "listening on " << server.BaseUrl() << std::endl;
    int signal = 0;
    // Blocks until either signal arrives, including one left pending since the mask was set.
    sigwait(&signals, &signal);
    server.Stop();
    return 0;
}
