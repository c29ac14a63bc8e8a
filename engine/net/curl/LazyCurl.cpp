// libcurl is opened when the game first needs it, not when it starts: linked
// in, it and the TLS, HTTP/2, Kerberos and LDAP libraries it pulls in are most
// of the shared libraries the dynamic linker loads before the first frame,
// which needs none of them. These definitions of the few libcurl calls the
// program makes take the place of the library's in the link; the first one
// called opens libcurl.so.4 (once, from any thread) and each goes on to the
// library's own. Without the library every call fails as libcurl's own do
// when they cannot start, so requests end with an error instead of the game.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "engine/core/SharedLibrary.h"

namespace {

struct Api {
    CURLcode (*globalInit)(long);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
    CURLM* (*multiInit)();
    CURLMcode (*multiCleanup)(CURLM*);
    CURLMcode (*multiAddHandle)(CURLM*, CURL*);
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*multiPerform)(CURLM*, int*);
    CURLMsg* (*multiInfoRead)(CURLM*, int*);
};

using engine::BindCall;
using engine::OpenSharedLibrary;

// The library's calls, or null when it cannot be opened. Never closed: the
// calls may come until the process ends.
const Api* Library() {
    static const Api* const api = []() -> const Api* {
        void* library = OpenSharedLibrary("libcurl.so.4");
        if (!library) return nullptr;
        static Api loaded{};
        const bool all = BindCall(library, "curl_global_init", loaded.globalInit) &&
                         BindCall(library, "curl_easy_init", loaded.easyInit) &&
                         BindCall(library, "curl_easy_cleanup", loaded.easyCleanup) &&
                         BindCall(library, "curl_easy_setopt", loaded.easySetopt) &&
                         BindCall(library, "curl_easy_getinfo", loaded.easyGetinfo) &&
                         BindCall(library, "curl_easy_strerror", loaded.easyStrerror) &&
                         BindCall(library, "curl_slist_append", loaded.slistAppend) &&
                         BindCall(library, "curl_slist_free_all", loaded.slistFreeAll) &&
                         BindCall(library, "curl_multi_init", loaded.multiInit) &&
                         BindCall(library, "curl_multi_cleanup", loaded.multiCleanup) &&
                         BindCall(library, "curl_multi_add_handle", loaded.multiAddHandle) &&
                         BindCall(library, "curl_multi_remove_handle", loaded.multiRemoveHandle) &&
                         BindCall(library, "curl_multi_perform", loaded.multiPerform) &&
                         BindCall(library, "curl_multi_info_read", loaded.multiInfoRead);
        return all ? &loaded : nullptr;
    }();
    return api;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    const Api* api = Library();
    return api ? api->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    const Api* api = Library();
    return api ? api->easyInit() : nullptr;
}

void curl_easy_cleanup(CURL* curl) {
    if (const Api* api = Library()) api->easyCleanup(curl);
}

// Every option takes one value, whose type its number tells.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    const Api* api = Library();
    if (!api) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = api->easySetopt(curl, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_OFF_T) {
        result = api->easySetopt(curl, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_BLOB) {
        result = api->easySetopt(curl, option, va_arg(args, curl_off_t));
    } else {
        result = api->easySetopt(curl, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

// Every item is read into the place one pointer names.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    const Api* api = Library();
    if (!api) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* into = va_arg(args, void*);
    va_end(args);
    return api->easyGetinfo(curl, info, into);
}

const char* curl_easy_strerror(CURLcode code) {
    const Api* api = Library();
    return api ? api->easyStrerror(code) : "libcurl (libcurl.so.4) cannot be loaded";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const Api* api = Library();
    return api ? api->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const Api* api = Library()) api->slistFreeAll(list);
}

CURLM* curl_multi_init() {
    const Api* api = Library();
    return api ? api->multiInit() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
    const Api* api = Library();
    return api ? api->multiCleanup(multi) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    const Api* api = Library();
    return api ? api->multiAddHandle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl) {
    const Api* api = Library();
    return api ? api->multiRemoveHandle(multi, curl) : CURLM_INTERNAL_ERROR;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    const Api* api = Library();
    return api ? api->multiPerform(multi, running) : CURLM_INTERNAL_ERROR;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    const Api* api = Library();
    return api ? api->multiInfoRead(multi, left) : nullptr;
}

}  // extern "C"
