// A stand-in for the desktop's accessibility service in the window's tests:
// on the session bus that DBUS_SESSION_BUS_ADDRESS names it takes the name
// org.a11y.Bus and answers the property ScreenReaderEnabled of
// org.a11y.Status on /org/a11y/bus with ON (true or false), as the desktop
// does; it prints "ready" once it has the name, and runs until it is killed.
// Built without libdbus it says so and ends with 77.
//
// usage: a11y_standin true|false
#include <cstdio>
#include <cstring>

#ifdef KORVAN2_HAVE_DBUS
#include <dbus/dbus.h>
#endif

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "true") != 0 && std::strcmp(argv[1], "false") != 0)) {
        std::fprintf(stderr, "usage: a11y_standin true|false\n");
        return 2;
    }
#ifdef KORVAN2_HAVE_DBUS
    const dbus_bool_t on = std::strcmp(argv[1], "true") == 0;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "a11y_standin: %s\n", error.message);
        return 1;
    }
    if (dbus_bus_request_name(bus, "org.a11y.Bus", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "a11y_standin: the name is taken\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (dbus_connection_read_write(bus, -1)) {
        while (DBusMessage* m = dbus_connection_pop_message(bus)) {
            if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
                dbus_message_unref(m);
                continue;
            }
            const char* interface = nullptr;
            const char* property = nullptr;
            DBusMessage* reply = nullptr;
            if (dbus_message_is_method_call(m, "org.freedesktop.DBus.Properties", "Get") &&
                std::strcmp(dbus_message_get_path(m), "/org/a11y/bus") == 0 &&
                dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                      &property, DBUS_TYPE_INVALID) &&
                std::strcmp(interface, "org.a11y.Status") == 0 &&
                std::strcmp(property, "ScreenReaderEnabled") == 0) {
                reply = dbus_message_new_method_return(m);
                DBusMessageIter it, variant;
                dbus_message_iter_init_append(reply, &it);
                dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "b", &variant);
                dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &on);
                dbus_message_iter_close_container(&it, &variant);
            } else {
                reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "not here");
            }
            dbus_connection_send(bus, reply, nullptr);
            dbus_message_unref(reply);
            dbus_message_unref(m);
        }
    }
    return 0;
#else
    std::printf("a11y_standin: built without libdbus\n");
    return 77;
#endif
}
