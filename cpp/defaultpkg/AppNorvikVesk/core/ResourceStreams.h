// Opening the game's resources. Every resource reader of the game goes through openGameResource,
// which normalises the name and asks the current resource source for a stream positioned at the
// resource's first byte and limited to its size.
#pragma once

#include <functional>

#include "runtime/io/InputStream.h"
#include "runtime/lang/String.h"

// A source of resource streams: given a normalised name ("/dbmeta"), a stream over that resource,
// or null when there is none.
using ResourceStreamSource = std::function<InputStreamRef(StringRef path)>;

// A stream over the named resource, or null when it does not exist.
InputStreamRef openGameResource(StringRef name);

// Replaces the resource source and returns the one it replaces. The game reads its resources
// from the application's resource archive; tests and fuzz targets serve resources from memory.
ResourceStreamSource setResourceStreamSource(ResourceStreamSource source);
