#include "engine/net/Http.h"

namespace engine {

void Http::post(HttpRequest, Callback done) {
    HttpResponse r;
    r.error = "http not available";
    r.errorKind = HttpErrorKind::connection;
    done(r);
}
void Http::pollCompletions() {}
int Http::pending() { return 0; }
void Http::shutdown() {}

}  // namespace engine
