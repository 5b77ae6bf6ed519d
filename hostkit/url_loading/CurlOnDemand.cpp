// libcurl, loaded the first time a connection needs it (see LibraryOnDemand.h).
//
// Linked at start-up, libcurl brings some twenty libraries of its own (TLS, Kerberos, LDAP, SSH,
// IDN...); loading and relocating them, and searching them for every symbol the GL driver's
// compiler binds when it is opened, cost a start about a fifth of its time to first frame, and
// most starts open no connection before the first frame. These are the entry points the engine
// calls; without the library every call fails as libcurl's own calls fail (a null handle, an error
// code), with one log line.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

#include <cstdarg>
#include <cstdio>

#include "hostkit/foundation/LibraryOnDemand.h"

namespace {

hostkit::LibraryOnDemand s_curl("libcurl.so.4", "no connection can be made");

} // namespace

#define VX_CURL_ENTRY(name) VX_ON_DEMAND_ENTRY(s_curl, name)

extern "C" {

CURLcode curl_global_init(long flags)
{
    VX_CURL_ENTRY(curl_global_init);
    return real ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void)
{
    VX_CURL_ENTRY(curl_easy_init);
    return real ? real() : nullptr;
}

// The option's one argument is a long, a pointer or a curl_off_t: each travels as one 64-bit
// word, which is how libcurl reads it back.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    VX_CURL_ENTRY(curl_easy_setopt);
    va_list arguments;
    va_start(arguments, option);
    void* value = va_arg(arguments, void*);
    va_end(arguments);
    return real ? real(curl, option, value) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    VX_CURL_ENTRY(curl_easy_getinfo);
    va_list arguments;
    va_start(arguments, info);
    void* destination = va_arg(arguments, void*);
    va_end(arguments);
    return real ? real(curl, info, destination) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_perform(CURL* curl)
{
    VX_CURL_ENTRY(curl_easy_perform);
    return real ? real(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl)
{
    VX_CURL_ENTRY(curl_easy_cleanup);
    if (real) real(curl);
}

void curl_easy_reset(CURL* curl)
{
    VX_CURL_ENTRY(curl_easy_reset);
    if (real) real(curl);
}

const char* curl_easy_strerror(CURLcode code)
{
    VX_CURL_ENTRY(curl_easy_strerror);
    return real ? real(code) : "libcurl is not available";
}

struct curl_slist* curl_slist_append(struct curl_slist* list, const char* text)
{
    VX_CURL_ENTRY(curl_slist_append);
    return real ? real(list, text) : nullptr;
}

void curl_slist_free_all(struct curl_slist* list)
{
    VX_CURL_ENTRY(curl_slist_free_all);
    if (real) real(list);
}

time_t curl_getdate(const char* text, const time_t* unused)
{
    VX_CURL_ENTRY(curl_getdate);
    return real ? real(text, unused) : time_t(-1);
}

CURLM* curl_multi_init(void)
{
    VX_CURL_ENTRY(curl_multi_init);
    return real ? real() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl)
{
    VX_CURL_ENTRY(curl_multi_add_handle);
    return real ? real(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl)
{
    VX_CURL_ENTRY(curl_multi_remove_handle);
    return real ? real(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    VX_CURL_ENTRY(curl_multi_perform);
    return real ? real(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_wait(CURLM* multi, struct curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready)
{
    VX_CURL_ENTRY(curl_multi_wait);
    return real ? real(multi, extra, count, timeoutMs, ready) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    VX_CURL_ENTRY(curl_multi_cleanup);
    return real ? real(multi) : CURLM_INTERNAL_ERROR;
}

const char* curl_multi_strerror(CURLMcode code)
{
    VX_CURL_ENTRY(curl_multi_strerror);
    return real ? real(code) : "libcurl is not available";
}

} // extern "C"
