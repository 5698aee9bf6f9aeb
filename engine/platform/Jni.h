// Stand-ins for the JNI handle types, so the native entry points that the Java side calls back keep
// their C names and signatures without a Java runtime underneath.
#pragma once

#include <cstdint>

struct _JNIEnv;
struct _jobject;

// The Java environment of the calling thread; the entry points never read it.
using JNIEnv = _JNIEnv;
// A Java object or class handle; the entry points never read it.
using jobject = _jobject*;
using jclass = jobject;
// Java's boolean as it crosses into native code.
using jboolean = uint8_t;

inline constexpr jboolean JNI_FALSE = 0;
inline constexpr jboolean JNI_TRUE = 1;
