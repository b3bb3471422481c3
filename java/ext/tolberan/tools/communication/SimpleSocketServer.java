package ext.tolberan.tools.communication;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.ByteArrayOutputStream;
import java.io.EOFException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.net.SocketTimeoutException;
import java.nio.charset.StandardCharsets;

/**
 * The server end of the external positioning link: one client, one text line out and one text
 * line back per exchange. Lines end with CR LF when sent; a reply ends at LF (a CR before it is
 * dropped). Texts travel byte for byte (ISO 8859-1).
 *
 * The server listens on the configured address only (the loopback address unless configured),
 * serves the configured peer only (refusing and closing any other connection while it waits),
 * and bounds every wait: the client must connect within the connection time-out, and each reply
 * must arrive within the read time-out and fit the caller's length. Once closed it stays closed.
 * The program looks the constructor and the methods up by these signatures.
 */
public class SimpleSocketServer {
    private final int port;
    private boolean programmatic;
    private int connectionTimeout = 120000;
    private String listenAddress = "127.0.0.1";
    private String peerAddress = "127.0.0.1";
    private int readTimeout = 60000;
    private ServerSocket server;
    private Socket client;
    private InputStream in;
    private OutputStream out;
    private boolean closed;

    public SimpleSocketServer(int port) {
        if (port < 0 || port > 65535) throw new IllegalArgumentException("port " + port + " outside 0..65535");
        this.port = port;
    }

    /** The address to listen on, the one peer to serve, and the read time-out in ms. */
    public void configure(String listenAddress, String peerAddress, int readTimeout) {
        if (readTimeout < 1) throw new IllegalArgumentException("read time-out below 1 ms");
        this.listenAddress = listenAddress;
        this.peerAddress = peerAddress;
        this.readTimeout = readTimeout;
    }

    /** True: the program runs without a person at the terminal, so nothing is announced. */
    public void setProgrammaticStatus(boolean programmatic) {
        this.programmatic = programmatic;
    }

    /** How long accept waits for the client, in ms (0: without limit). */
    public void setConnectionTimeout(int timeout) {
        this.connectionTimeout = timeout;
    }

    public void accept() throws IOException {
        requireOpen();
        if (client != null) throw new IOException("a client is connected already");
        InetAddress listen = InetAddress.getByName(listenAddress);
        InetAddress peer = InetAddress.getByName(peerAddress);
        server = new ServerSocket();
        server.setReuseAddress(true);
        server.bind(new InetSocketAddress(listen, port), 1);
        if (!programmatic) {
            System.out.println(" Waiting for the positioning client on " + listen.getHostAddress()
                    + ":" + server.getLocalPort());
        }
        long deadline = System.nanoTime() + connectionTimeout * 1_000_000L;
        while (client == null) {
            int wait = 0;
            if (connectionTimeout > 0) {
                long left = (deadline - System.nanoTime()) / 1_000_000L;
                if (left < 1) throw noClient();
                wait = (int) Math.min(left, Integer.MAX_VALUE);
            }
            server.setSoTimeout(wait);
            Socket s;
            try {
                s = server.accept();
            } catch (SocketTimeoutException e) {
                throw noClient();
            }
            if (s.getInetAddress().equals(peer)) {
                client = s;
            } else {
                System.err.println(" Refused a positioning client from " + s.getInetAddress().getHostAddress());
                s.close();
            }
        }
        // One client only: nobody else reaches the port from now on.
        server.close();
        client.setSoTimeout(readTimeout);
        client.setTcpNoDelay(true);
        in = new BufferedInputStream(client.getInputStream());
        out = new BufferedOutputStream(client.getOutputStream());
    }

    public void sendMessage(String message) throws IOException {
        requireConnected();
        out.write((message + "\r\n").getBytes(StandardCharsets.ISO_8859_1));
        out.flush();
    }

    public String getMessage() throws IOException {
        return getMessage(65536);
    }

    /**
     * The next reply line. A line longer than {@code maxLength} characters is handed back cut
     * after a few characters more, for the caller to refuse; nothing longer is ever read.
     */
    public String getMessage(int maxLength) throws IOException {
        requireConnected();
        ByteArrayOutputStream line = new ByteArrayOutputStream();
        boolean ended = false;
        // Room for the CR of a line that fills the length, and one character more.
        while (line.size() <= maxLength + 1) {
            int b;
            try {
                b = in.read();
            } catch (SocketTimeoutException e) {
                throw new SocketTimeoutException("no reply from the positioning client within "
                        + readTimeout + " ms");
            }
            if (b < 0) throw new EOFException("the positioning client closed the connection");
            if (b == '\n') {
                ended = true;
                break;
            }
            line.write(b);
        }
        byte[] bytes = line.toByteArray();
        int n = bytes.length;
        if (ended && n > 0 && bytes[n - 1] == '\r') n--;
        return new String(bytes, 0, n, StandardCharsets.ISO_8859_1);
    }

    public void close() {
        closed = true;
        for (java.io.Closeable c : new java.io.Closeable[] {client, server}) {
            if (c == null) continue;
            try {
                c.close();
            } catch (IOException e) {
                // Closing is all that is left to do.
            }
        }
    }

    private SocketTimeoutException noClient() {
        return new SocketTimeoutException("no positioning client connected within "
                + connectionTimeout + " ms");
    }

    private void requireOpen() throws IOException {
        if (closed) throw new IOException("the server is closed");
    }

    private void requireConnected() throws IOException {
        requireOpen();
        if (client == null) throw new IOException("no client is connected");
    }
}
