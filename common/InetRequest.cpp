#include "InetRequest.h"

void InetRequest::Reset() {
    host.clear();
    path.clear();
    verb.clear();
    headers.clear();
    uploadFile.clear();
    response.clear();
    status = 0;
}

void InetRequestA::Reset() {
    host.clear();
    path.clear();
    verb.clear();
    headers.clear();
    uploadFile.clear();
    response.clear();
    status = 0;
}
