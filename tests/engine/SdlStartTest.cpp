// Starting SDL for a window: the environment changed for SDL's start is put
// back as it was, and a session bus is known by its address or its socket.

#include "engine/SdlStart.h"
#include "TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace engine;

namespace {
// Copies the value, since a later setenv may invalidate getenv's pointer, and keeps an unset
// variable apart from an empty one.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A listening Unix socket at the path, as a bus daemon leaves one; closed by the caller.
int listenAt(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // It is bind that creates the socket's file at the path.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ADD_FAILURE() << "cannot make the socket " << path;
    }
    return fd;
}
} // namespace

TEST(SdlStart, AValueSetForAWhileIsPutBackOrRemoved) {
    setenv("CANDYTRAIL_TEST_SET", "the player's", 1);
    unsetenv("CANDYTRAIL_TEST_UNSET");
    {
        // Both guards last until the closing brace: one has an old value to put back, the other a
        // variable to remove.
        ScopedEnvironmentValue set("CANDYTRAIL_TEST_SET", "for SDL");
        ScopedEnvironmentValue unset("CANDYTRAIL_TEST_UNSET", "for SDL");
        EXPECT_EQ(environmentValue("CANDYTRAIL_TEST_SET"), "for SDL");
        EXPECT_EQ(environmentValue("CANDYTRAIL_TEST_UNSET"), "for SDL");
    }
    EXPECT_EQ(environmentValue("CANDYTRAIL_TEST_SET"), "the player's");
    EXPECT_EQ(environmentValue("CANDYTRAIL_TEST_UNSET"), std::nullopt);
    unsetenv("CANDYTRAIL_TEST_SET");
}

TEST(SdlStart, TheEnvironmentIsAsBeforeOnceSdlHasStarted) {
    // Either variable may be unset here; comparing optionals also catches one left behind as an
    // empty string.
    auto compose = environmentValue("XCOMPOSEFILE");
    auto bus = environmentValue("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_EQ(startSdl(0, true), 0) << SDL_GetError();
    SDL_Quit();
    EXPECT_EQ(environmentValue("XCOMPOSEFILE"), compose);
    EXPECT_EQ(environmentValue("DBUS_SESSION_BUS_ADDRESS"), bus);
}

TEST(SdlStart, ASessionBusIsKnownByItsAddressOrItsSocket) {
    // The environment belongs to the whole process, so both values are kept for the end of the
    // test.
    auto address = environmentValue("DBUS_SESSION_BUS_ADDRESS");
    auto runtime = environmentValue("XDG_RUNTIME_DIR");
    std::string folder = makeTempFolder("session-bus");

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    EXPECT_FALSE(sessionBusKnown()) << "no address, no socket";
    {
        // The folder still holds no socket, so only the address can make this true. It is gone
        // again before the socket is tried.
        ScopedEnvironmentValue set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        EXPECT_TRUE(sessionBusKnown()) << "an address";
    }
    int socket = listenAt(folder + "/bus");
    EXPECT_TRUE(sessionBusKnown()) << "the user's bus socket";
    // Closing leaves the socket's file in the folder, so the last answer depends on the missing
    // runtime folder alone.
    close(socket);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(sessionBusKnown()) << "no runtime folder";

    // A variable that was unset is removed, not set to an empty string.
    address ? setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
    runtime ? setenv("XDG_RUNTIME_DIR", runtime->c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(folder);
}
