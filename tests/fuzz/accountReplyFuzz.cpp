// Fuzzes the account client's reply reading: the "Received: " log line and the reply reader for
// every operation's fields. Any body is read or refused whole, and no token reaches the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/account/AccountProtocol.h"
#include "game/account/AccountReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string line = game::AccountProtocol::receivedLogLine(body);
    for (unsigned fields : {0u, game::AccountReply::kCodeFields, game::AccountReply::kSignInFields,
                            game::AccountReply::kIdentityFields}) {
        std::string why;
        auto reply = game::AccountReply::parse(body, fields, &why);
        if (!reply && why.empty()) std::abort();  // refused without a reason
        if (reply && reply->tokenValue && reply->tokenValue->size() >= 8 &&
            line.find("\"" + *reply->tokenValue + "\"") != std::string::npos)
            std::abort();  // a token accepted by the reader was logged
    }
    return 0;
}
