// libwebsockets, loaded with the first WebSocket a game opens (see LibraryOnDemand.h); most starts
// open none. Without the library no connection is made: contexts and connections come back null,
// and the WebSocket reports its usual failure to connect.
#include <libwebsockets.h>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_websockets("libwebsockets.so.17", "no WebSocket can connect");

} // namespace

#define VX_LWS_ENTRY(name) VX_ON_DEMAND_ENTRY(s_websockets, name)

extern "C" {

void lws_set_log_level(int level, void (*emit)(int level, const char* line))
{
    VX_LWS_ENTRY(lws_set_log_level);
    if (real) real(level, emit);
}

struct lws_context* lws_create_context(const struct lws_context_creation_info* info)
{
    VX_LWS_ENTRY(lws_create_context);
    return real ? real(info) : nullptr;
}

void lws_context_destroy(struct lws_context* context)
{
    VX_LWS_ENTRY(lws_context_destroy);
    if (real) real(context);
}

void* lws_context_user(struct lws_context* context)
{
    VX_LWS_ENTRY(lws_context_user);
    return real ? real(context) : nullptr;
}

struct lws* lws_client_connect_via_info(const struct lws_client_connect_info* info)
{
    VX_LWS_ENTRY(lws_client_connect_via_info);
    return real ? real(info) : nullptr;
}

int lws_service(struct lws_context* context, int timeoutMs)
{
    VX_LWS_ENTRY(lws_service);
    return real ? real(context, timeoutMs) : -1;
}

void lws_cancel_service(struct lws_context* context)
{
    VX_LWS_ENTRY(lws_cancel_service);
    if (real) real(context);
}

struct lws_context* lws_get_context(const struct lws* connection)
{
    VX_LWS_ENTRY(lws_get_context);
    return real ? real(connection) : nullptr;
}

int lws_callback_on_writable(struct lws* connection)
{
    VX_LWS_ENTRY(lws_callback_on_writable);
    return real ? real(connection) : -1;
}

int lws_write(struct lws* connection, unsigned char* buffer, size_t length, enum lws_write_protocol protocol)
{
    VX_LWS_ENTRY(lws_write);
    return real ? real(connection, buffer, length, protocol) : -1;
}

void lws_close_reason(struct lws* connection, enum lws_close_status status, unsigned char* buffer, size_t length)
{
    VX_LWS_ENTRY(lws_close_reason);
    if (real) real(connection, status, buffer, length);
}

int lws_is_final_fragment(struct lws* connection)
{
    VX_LWS_ENTRY(lws_is_final_fragment);
    return real ? real(connection) : 1;
}

int lws_frame_is_binary(struct lws* connection)
{
    VX_LWS_ENTRY(lws_frame_is_binary);
    return real ? real(connection) : 0;
}

size_t lws_remaining_packet_payload(struct lws* connection)
{
    VX_LWS_ENTRY(lws_remaining_packet_payload);
    return real ? real(connection) : 0;
}

} // extern "C"
