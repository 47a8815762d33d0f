/*
 * Reads the Publish endpoint settings, falling back to a built-in default host.
 */
#include "PublishSettings.h"

ServiceEndpoint ReadPublishEndpoint() {
    return ReadServiceEndpoint(u"Publish", u"member.tavsuite.com");
}
