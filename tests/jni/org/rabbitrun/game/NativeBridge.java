package org.rabbitrun.game;

/** The native methods of librabbitrun.so, as a device shell calls them. */
public final class NativeBridge {
    static {
        System.loadLibrary("rabbitrun");
    }

    private NativeBridge() {}

    public static native void nativeSetPaths(String assets, String saveDir);
    public static native void nativeSetLanguage(String code);
    public static native void nativeInit(int width, int height);
    public static native void nativeFrame(float dt);
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyBack();
    public static native void nativeKeyMenu();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native boolean nativeHasEnded();
    public static native String nativeStateReport();
}
