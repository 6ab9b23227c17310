#include "window/screen_reader.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#ifdef KORVAN2_HAVE_DBUS
#include <dbus/dbus.h>
#endif

namespace korvan::window {

#ifdef KORVAN2_HAVE_DBUS

namespace {

// The session bus's address, without starting a bus where there is none
// (libdbus would run dbus-launch for it).
std::string sessionBus() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a != nullptr && *a != '\0')
        return a;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run == nullptr || *run == '\0') return {};
    const std::string path = std::string(run) + "/bus";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
    return "unix:path=" + path;
}

struct Bus {
    DBusConnection* c = nullptr;
    ~Bus() {
        if (c != nullptr) {
            dbus_connection_close(c);
            dbus_connection_unref(c);
        }
    }
};

struct Message {
    DBusMessage* m = nullptr;
    ~Message() {
        if (m != nullptr) dbus_message_unref(m);
    }
};

// The answer to `call` (none when there is no call), waited for at most `ms`;
// none when the bus gives an error or no answer in time.
DBusMessage* answerTo(DBusConnection* c, const Message& call, int ms) {
    if (call.m == nullptr) return nullptr;
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* answer = dbus_connection_send_with_reply_and_block(c, call.m, ms, &error);
    dbus_error_free(&error);
    return answer;
}

}  // namespace

std::optional<bool> screenReaderOn(std::chrono::milliseconds limit) {
    const std::string address = sessionBus();
    if (address.empty()) return std::nullopt;
    const int ms = static_cast<int>(limit.count());
    DBusError error;
    dbus_error_init(&error);
    Bus bus;
    // A connection of our own, never shared with the rest of the program,
    // that does not end it when the bus goes away.
    bus.c = dbus_connection_open_private(address.c_str(), &error);
    if (bus.c == nullptr) {
        dbus_error_free(&error);
        return std::nullopt;
    }
    dbus_connection_set_exit_on_disconnect(bus.c, FALSE);
    // The bus's greeting, with our own time limit (the library's own
    // registration waits its default 25 s).
    const Message hello{dbus_message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello")};
    const Message name{answerTo(bus.c, hello, ms)};
    const char* unique = nullptr;
    if (name.m == nullptr ||
        !dbus_message_get_args(name.m, nullptr, DBUS_TYPE_STRING, &unique, DBUS_TYPE_INVALID))
        return std::nullopt;
    dbus_bus_set_unique_name(bus.c, unique);

    const Message get{dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                   "org.freedesktop.DBus.Properties", "Get")};
    if (get.m == nullptr) return std::nullopt;
    const char* interface = "org.a11y.Status";
    const char* property = "ScreenReaderEnabled";
    dbus_message_append_args(get.m, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                             DBUS_TYPE_INVALID);
    // Asking does not start the accessibility service.
    dbus_message_set_auto_start(get.m, FALSE);
    const Message answer{answerTo(bus.c, get, ms)};
    if (answer.m == nullptr) return std::nullopt;
    DBusMessageIter it, variant;
    if (!dbus_message_iter_init(answer.m, &it) ||
        dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_VARIANT)
        return std::nullopt;
    dbus_message_iter_recurse(&it, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) return std::nullopt;
    dbus_bool_t on = FALSE;
    dbus_message_iter_get_basic(&variant, &on);
    return on != FALSE;
}

#else  // without libdbus

std::optional<bool> screenReaderOn(std::chrono::milliseconds) { return std::nullopt; }

#endif

}  // namespace korvan::window
