#include "shell/page_scheme.hpp"

#include <string>

#include "shell/rules.hpp"

namespace ahp::shell {

namespace {

constexpr const char* kPageResource = "/ahp-workbench/page/index.html";

// Only what the page is: its inline script (which decompresses and compiles its
// inlined WebAssembly module) and inline styles. No fetch, no frame, no form, no
// other document. Downloads of blob: objects are navigations, which this
// does not govern; the navigation policy limits them to the page's origin.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
    "style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

void refuse(WebKitURISchemeRequest* request) {
  g_autoptr(GError) error =
      g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s is not part of the workbench",
                  webkit_uri_scheme_request_get_uri(request));
  webkit_uri_scheme_request_finish_error(request, error);
}

void servePage(WebKitURISchemeRequest* request, gpointer) {
  if (!isPageRequest(webkit_uri_scheme_request_get_uri(request))) return refuse(request);
  g_autoptr(GError) error = nullptr;
  // Uncompressed in the resource, so these bytes point into the executable.
  g_autoptr(GBytes) page =
      g_resources_lookup_data(kPageResource, G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
  if (!page) return webkit_uri_scheme_request_finish_error(request, error);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(page);
  g_autoptr(WebKitURISchemeResponse) response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(page)));
  webkit_uri_scheme_response_set_content_type(response, "text/html");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", kContentPolicy);
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
}

}  // namespace

bool hasEmbeddedPage(GError** error) {
  gsize size = 0;
  if (!g_resources_get_info(kPageResource, G_RESOURCE_LOOKUP_FLAGS_NONE, &size, nullptr, error))
    return false;
  if (size > 0) return true;
  g_set_error(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "the embedded page is empty");
  return false;
}

void registerPageScheme(WebKitWebContext* context) {
  const std::string scheme(kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), servePage, nullptr, nullptr);
}

}  // namespace ahp::shell
