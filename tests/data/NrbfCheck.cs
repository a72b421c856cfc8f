// The other side of the save-file interoperability tests: .NET's own BinaryFormatter (under Mono)
// reading the files the game writes and writing files the game must read.
//   NrbfCheck.exe read FILE      prints the record as the formatter sees it, members in stream order,
//                                and how many bytes follow the message end, if any
//   NrbfCheck.exe write DIR      writes DIR/plain/*.gsdata, DIR/shared/playerCar.gsdata, DIR/nulls/...,
//                                DIR/extra/... (bytes after the end, arrays nothing refers to)
//   NrbfCheck.exe bench N DIR    N times: save the car record (fsync, rename, directory fsync) and load it
//   NrbfCheck.exe codec N        N times: serialize the car record to memory and deserialize it
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable] public class PlayerCarData { public int currentId; public int[] level; public bool[] hasTurret; public bool[] purchased; }
[Serializable] public class PlayerCashData { public int Coins; public int Fuel; }
[Serializable] public class PlayerWeaponData { public int id; public bool[] purchased; public int[] level; }
[Serializable] public class PlayerAbilityData { public int Dynamite; public int Shield; public int FlashBang; public int Turret; public int Med; public int Nitro; }
[Serializable] public class PlayerProgressData { public int level; public bool sound; public bool isPersian; }

// The game's library name is not this assembly's: bind by class name alone.
sealed class ByClassName : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        return typeof(NrbfCheck).Assembly.GetType(typeName, true);
    }
}

// Sees the members in the order the stream holds them, then fills the object.
sealed class InOrder : ISerializationSurrogate {
    public readonly List<string> Order = new List<string>();
    public string AssemblyName;
    public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) { throw new NotSupportedException(); }
    public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector) {
        AssemblyName = info.AssemblyName;
        foreach (SerializationEntry e in info) {
            Order.Add(e.Name);
            obj.GetType().GetField(e.Name).SetValue(obj, e.Value);
        }
        return obj;
    }
}

static class NrbfCheck {
    [DllImport("libc", SetLastError = true)] static extern int open(string path, int flags);
    [DllImport("libc", SetLastError = true)] static extern int fsync(int fd);
    [DllImport("libc", SetLastError = true)] static extern int close(int fd);

    static readonly Type[] Records = { typeof(PlayerCarData), typeof(PlayerCashData), typeof(PlayerWeaponData), typeof(PlayerAbilityData), typeof(PlayerProgressData) };

    static string Show(object v) {
        if (v == null) return "null";
        if (v is bool) return (bool)v ? "true" : "false";
        var a = v as Array;
        if (a == null) return v.ToString();
        var sb = new StringBuilder("[");
        for (int i = 0; i < a.Length; ++i) sb.Append(i > 0 ? "," : "").Append(Show(a.GetValue(i)));
        return sb.Append("]").ToString();
    }

    static int Read(string file) {
        var selector = new SurrogateSelector();
        var surrogate = new InOrder();
        foreach (var t in Records) selector.AddSurrogate(t, new StreamingContext(StreamingContextStates.All), surrogate);
        var f = new BinaryFormatter { Binder = new ByClassName(), SurrogateSelector = selector };
        object o;
        long after;
        using (var s = File.OpenRead(file)) {
            o = f.Deserialize(s);
            after = s.Length - s.Position;
        }
        var sb = new StringBuilder(o.GetType().Name).Append(" {");
        for (int i = 0; i < surrogate.Order.Count; ++i)
            sb.Append(i > 0 ? "; " : "").Append(surrogate.Order[i]).Append("=").Append(Show(o.GetType().GetField(surrogate.Order[i]).GetValue(o)));
        sb.Append("}");
        if (after > 0) sb.Append(" +").Append(after).Append(" bytes after the message end");
        Console.WriteLine(sb);
        return 0;
    }

    static void Save(string path, object o) {
        using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, o);
    }

    static int Write(string dir) {
        Directory.CreateDirectory(Path.Combine(dir, "plain"));
        Directory.CreateDirectory(Path.Combine(dir, "shared"));
        Directory.CreateDirectory(Path.Combine(dir, "nulls"));
        Save(Path.Combine(dir, "plain", "playerCar.gsdata"), new PlayerCarData {
            currentId = 3, level = new[] { 5, 0, 2, 1, 0, 4, 3 },
            hasTurret = new[] { false, true, false, false, true, false, true },
            purchased = new[] { true, true, false, true, false, false, true } });
        Save(Path.Combine(dir, "plain", "playerCash.gsdata"), new PlayerCashData { Coins = int.MaxValue, Fuel = int.MinValue });
        Save(Path.Combine(dir, "plain", "playerWeapon.gsdata"), new PlayerWeaponData {
            id = 4, purchased = new[] { true, false, true, false, true, false }, level = new[] { 1, 0, 5, 0, 2, 0 } });
        Save(Path.Combine(dir, "plain", "playerAbility.gsdata"), new PlayerAbilityData { Dynamite = 1, Shield = 2, FlashBang = 3, Turret = 4, Med = 5, Nitro = 6 });
        Save(Path.Combine(dir, "plain", "playerProgress.gsdata"), new PlayerProgressData { level = 91, sound = false, isPersian = true });
        // One array behind two members: written once, referenced twice.
        var both = new[] { true, false, true, true, false, false, true };
        Save(Path.Combine(dir, "shared", "playerCar.gsdata"), new PlayerCarData { currentId = 1, level = new int[0], hasTurret = both, purchased = both });
        Save(Path.Combine(dir, "nulls", "playerCar.gsdata"), new PlayerCarData { currentId = -1, level = null, hasTurret = new bool[0], purchased = null });
        Save(Path.Combine(dir, "nulls", "playerWeapon.gsdata"), new PlayerWeaponData { id = 2, purchased = null, level = new[] { 7 } });

        // Bytes after the message end: a shorter record written over a longer one without truncating,
        // as a .NET save opening its file with FileMode.OpenOrCreate leaves it.
        Directory.CreateDirectory(Path.Combine(dir, "extra"));
        var car = Path.Combine(dir, "extra", "playerCar.gsdata");
        Save(car, new PlayerCarData { currentId = 6, level = new int[40], hasTurret = new bool[7], purchased = new bool[7] });
        using (var s = new FileStream(car, FileMode.OpenOrCreate, FileAccess.Write))
            new BinaryFormatter().Serialize(s, new PlayerCarData { currentId = 2, level = new[] { 1, 2, 3, 4, 5, 0, 1 },
                hasTurret = new[] { true, false, false, false, false, false, true }, purchased = new[] { true, false, true, false, false, false, true } });
        // Arrays nothing refers to, one of Int32 and one of Double, before the message end.
        var weapon = new MemoryStream();
        new BinaryFormatter().Serialize(weapon, new PlayerWeaponData { id = 3, purchased = new[] { true, true, false, true, false, false }, level = new[] { 2, 0, 0, 4, 0, 0 } });
        var bytes = new List<byte>(weapon.ToArray());
        if (bytes[bytes.Count - 1] != 11) throw new Exception("no message end");
        var unreferenced = new List<byte> { 15 };
        unreferenced.AddRange(BitConverter.GetBytes(90)); unreferenced.AddRange(BitConverter.GetBytes(2)); unreferenced.Add(8);
        unreferenced.AddRange(BitConverter.GetBytes(7)); unreferenced.AddRange(BitConverter.GetBytes(-7));
        unreferenced.Add(15);
        unreferenced.AddRange(BitConverter.GetBytes(91)); unreferenced.AddRange(BitConverter.GetBytes(1)); unreferenced.Add(6);
        unreferenced.AddRange(BitConverter.GetBytes(2.5));
        bytes.InsertRange(bytes.Count - 1, unreferenced);
        File.WriteAllBytes(Path.Combine(dir, "extra", "playerWeapon.gsdata"), bytes.ToArray());
        return 0;
    }

    // The game's save and load of the car record, done the .NET way.
    static int Bench(int n, string dir) {
        var car = new PlayerCarData { currentId = 3, level = new[] { 5, 0, 2, 1, 0, 4, 3 },
            hasTurret = new[] { false, true, false, false, true, false, true }, purchased = new[] { true, true, false, true, false, false, true } };
        string final = Path.Combine(dir, "playerCar.gsdata"), temp = final + ".tmp";
        var f = new BinaryFormatter { Binder = new ByClassName() };
        Save(final, car);
        int sum = 0;
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < n; ++i) {
            using (var s = new FileStream(temp, FileMode.Create, FileAccess.Write)) {
                f.Serialize(s, car);
                s.Flush();
                if (fsync((int)s.SafeFileHandle.DangerousGetHandle()) != 0) throw new IOException("fsync");
            }
            File.Replace(temp, final, null);
            int d = open(dir, 0x10000 /* O_DIRECTORY */);
            if (d < 0 || fsync(d) != 0) throw new IOException("directory fsync");
            close(d);
            using (var s = File.OpenRead(final)) sum += ((PlayerCarData)f.Deserialize(s)).level[2];
        }
        clock.Stop();
        if (sum != 2 * n) throw new Exception("wrong record read back");
        Console.WriteLine("BinaryFormatter save+load of the car record: {0:F1} us per iteration over {1}",
                          clock.Elapsed.TotalMilliseconds * 1000.0 / n, n);
        return 0;
    }

    static int Codec(int n) {
        var car = new PlayerCarData { currentId = 3, level = new[] { 5, 0, 2, 1, 0, 4, 3 },
            hasTurret = new[] { false, true, false, false, true, false, true }, purchased = new[] { true, true, false, true, false, false, true } };
        var f = new BinaryFormatter { Binder = new ByClassName() };
        int sum = 0;
        for (int pass = 0; pass < 2; ++pass) {  // the first pass warms the JIT up
            var clock = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) {
                var s = new MemoryStream();
                f.Serialize(s, car);
                s.Position = 0;
                sum += ((PlayerCarData)f.Deserialize(s)).level[2];
            }
            clock.Stop();
            if (pass == 1)
                Console.WriteLine("BinaryFormatter serialize+deserialize of the car record: {0:F0} ns per iteration over {1}",
                                  clock.Elapsed.TotalMilliseconds * 1e6 / n, n);
        }
        if (sum != 4 * n) throw new Exception("wrong record read back");
        return 0;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "read") return Read(args[1]);
            if (args.Length == 2 && args[0] == "write") return Write(args[1]);
            if (args.Length == 3 && args[0] == "bench") return Bench(int.Parse(args[1]), args[2]);
            if (args.Length == 2 && args[0] == "codec") return Codec(int.Parse(args[1]));
        } catch (Exception e) {
            Console.Error.WriteLine("NrbfCheck: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: NrbfCheck.exe read FILE | write DIR | bench N DIR | codec N");
        return 2;
    }
}
