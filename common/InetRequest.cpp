#include "InetRequest.h"

namespace {

// Both record kinds clear the same fields; the body bytes stay for a resend.
template <class Request> void ClearExchangeFields(Request& request) {
    request.host.clear();
    request.path.clear();
    request.verb.clear();
    request.headers.clear();
    request.uploadFile.clear();
    request.response.clear();
    request.status = 0;
}

} // namespace

void InetRequest::Reset() {
    ClearExchangeFields(*this);
}

void InetRequestA::Reset() {
    ClearExchangeFields(*this);
}
