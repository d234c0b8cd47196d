// The native methods of the Java class org.rabbitrun.game.NativeBridge, for a JVM shell.
#include <jni.h>

#include <string>

#include "NativeEntry.h"

namespace {

// Null until the virtual machine has called JNI_OnLoad.
JavaVM* javaVm = nullptr;

// Copies the text so that the JVM's buffer can be released at once. A null reference and a failed
// GetStringUTFChars both give an empty string.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

// The virtual machine that loaded the library, for code that calls back into Java.
JavaVM* rabbitrunJavaVm() {
    return javaVm;
}

extern "C" {

// The virtual machine calls this while loading the library and refuses the library if it does not
// support the returned version.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    javaVm = vm;
    return JNI_VERSION_1_4;
}

// The JVM finds these functions by name: BRIDGE(nativeInit) becomes
// Java_org_rabbitrun_game_NativeBridge_nativeInit. Renaming the Java package, class or method
// without changing this breaks the link at the first call.
#define BRIDGE(name) Java_org_rabbitrun_game_NativeBridge_##name

JNIEXPORT void JNICALL BRIDGE(nativeSetPaths)(JNIEnv* env, jclass, jstring assets, jstring save) {
    const std::string assetRoot = toString(env, assets);
    const std::string saveDir = toString(env, save);
    // An empty path is passed as null, which leaves that directory setting as it was. The pointers
    // are valid only during this call, since the strings are locals.
    rabbitrun_set_paths(assetRoot.empty() ? nullptr : assetRoot.c_str(),
                        saveDir.empty() ? nullptr : saveDir.c_str());
}
// A phone shell passes its locale's language ("zh", "en").
JNIEXPORT void JNICALL BRIDGE(nativeSetLanguage)(JNIEnv* env, jclass, jstring code) {
    rabbitrun_set_language(toString(env, code).c_str());
}
JNIEXPORT void JNICALL BRIDGE(nativeInit)(JNIEnv*, jclass, jint w, jint h) {
    rabbitrun_renderer_init(w, h);
}
JNIEXPORT void JNICALL BRIDGE(nativeFrame)(JNIEnv*, jclass, jfloat dt) {
    rabbitrun_frame(dt);
}
JNIEXPORT void JNICALL BRIDGE(nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    rabbitrun_touch_began(id, x, y);
}
JNIEXPORT void JNICALL BRIDGE(nativeTouchesMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    rabbitrun_touch_moved(id, x, y);
}
JNIEXPORT void JNICALL BRIDGE(nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    rabbitrun_touch_ended(id, x, y);
}
JNIEXPORT void JNICALL BRIDGE(nativeTouchesCancel)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    rabbitrun_touch_cancelled(id, x, y);
}
JNIEXPORT void JNICALL BRIDGE(nativeKeyBack)(JNIEnv*, jclass) {
    rabbitrun_key_back();
}
JNIEXPORT void JNICALL BRIDGE(nativeKeyMenu)(JNIEnv*, jclass) {
    rabbitrun_key_menu();
}
JNIEXPORT void JNICALL BRIDGE(nativeOnPause)(JNIEnv*, jclass) {
    rabbitrun_enter_background();
}
JNIEXPORT void JNICALL BRIDGE(nativeOnResume)(JNIEnv*, jclass) {
    rabbitrun_enter_foreground();
}
JNIEXPORT jboolean JNICALL BRIDGE(nativeHasEnded)(JNIEnv*, jclass) {
    return rabbitrun_has_ended() ? JNI_TRUE : JNI_FALSE;
}
JNIEXPORT jstring JNICALL BRIDGE(nativeStateReport)(JNIEnv* env, jclass) {
    // NewStringUTF copies the text into a Java string, so a later report may overwrite the native
    // buffer.
    return env->NewStringUTF(rabbitrun_state_report());
}

}  // extern "C"
